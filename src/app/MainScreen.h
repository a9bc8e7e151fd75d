// The main window's behaviour, free of any toolkit: start sequence, reconnect, close
// question and shutdown, the clock, and one handler for every control of the window.
// The window forwards each event here through the event table, by control name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/AboutBox.h"
#include "calibration/InputDeviceSelection.h"
#include "calibration/InstallCdnDialog.h"
#include "calibration/RemoveCdnDialog.h"
#include "calibration/StandardCdnDialog.h"
#include "files/FileMenu.h"
#include "ports/Events.h"
#include "ports/FileChooser.h"
#include "ports/Windows.h"
#include "service/DeviceList.h"
#include "service/DiagnosticsLog.h"
#include "service/EngineeringAccess.h"
#include "service/EngineeringTests.h"
#include "storage/FileOptions.h"
#include "storage/JournalFile.h"

namespace tv82 {

class Core;

namespace screen {
inline constexpr const char* Window = "TV82Screen";
inline constexpr const char* Splash = "SplashForm";
inline constexpr const char* DeviceClass = "UsbI2cIo";
inline constexpr uint8_t LastInstance = 20;
inline constexpr uint32_t EnumerationPortMask = 0xFFFFF;
inline constexpr uint32_t InstrumentPortMask = 0xF00FC;
inline constexpr int StartDelayMs = 2500;
inline constexpr int ClockFirstMs = 1000;
inline constexpr int ClockPeriodMs = 30000;
inline constexpr int StatusPollMs = 5000;
inline constexpr int DesignWidthPx = 984;
inline constexpr int DesignHeightPx = 764;
inline constexpr int MainWidthPx = 982;
inline constexpr int MainHeightPx = 760;
inline constexpr float NarrowMinFrequencyMHz = 29.97f;
inline constexpr const char* UnsavedResultsQuestion =
    "The results of the last run have not been saved. Save them before the new run replaces them?";
}  // namespace screen

class MainScreen {
public:
    MainScreen(Core& core, Windows& windows, FileChooser& fileChooser);
    MainScreen(const MainScreen&) = delete;
    MainScreen& operator=(const MainScreen&) = delete;

    EventTable& events() { return events_; }
    FileMenu& fileMenu() { return fileMenu_; }
    FileOptions& fileOptions() { return fileOptions_; }
    DiagnosticsLog& diagnostics() { return diagnostics_; }
    EngineeringTests& engineering() { return engineering_; }

    // Start-up, reconnect and the end of the program.
    void starttimerTimer() { StartSequence(); }
    void StartSequence();
    // The window asks at the end of its first start about the records of runs the last
    // session did not save; the runner has nobody to ask and leaves them to "tv82 recover".
    bool offerRecoveryAtStart = false;
    // Records recovered from a journal there (the operator said Yes): the lines of the
    // file they are recovered as, for the window to archive as "tv82 recover" does.
    std::function<void(JournalKind kind, const std::filesystem::path& journal, const std::vector<std::string>& lines)>
        journalRecovered;
    void Button11Click();
    void FormActivate();
    void FormPaint();
    bool FormCloseQuery();
    void FormClose();
    // A terminating signal: the run ends as with STOP, the settings are saved and the
    // program shuts down, all without a question. A run that has already reached its end
    // keeps how it ended.
    void EndOnSignal();
    // The terminal's stop request (Ctrl-Z), before the program lets itself be stopped: a
    // run ends as with STOP, output off now, and shows its end once the program goes on;
    // outside a run, an output the engineering window switched on goes off. True when the
    // program may stop; false while an earlier switching off is still under way (it
    // handles events between its frames): ask again shortly.
    bool EndRunBeforeTerminalStop();
    void ClocktimerTimer();
    void Exit1Click();
    // Help > Contents: the operator's manual, in a window beside the program.
    void Contents1Click();
    void About1Click();
    void System1Click();
    // Transducer > Select Transducer and Configure > Remove CDN...: nothing while a run is in progress.
    void SelectTransducer1Click();
    void RemoveCDN1Click();

    // The display: report panel, colours, EUT settings, information window. Those that
    // open a window do nothing while a run is in progress.
    void Button7Click();
    void Colours2Click();
    void Information1Click();
    void AnalogueChannelsSetup1Click();
    void Button5Click() { AnalogueChannelsSetup1Click(); }

    // The service tools: the diagnostics window and the engineering access.
    void Diagnostics1Click() { diagnostics_.Diagnostics1Click(); }
    void Button8Click() { engineeringAccess_.Button8Click(); }
    void Label14MouseUp() { engineeringAccess_.Label14MouseUp(); }

    // Configure > File Settings...: the working folders' dialog.
    void FileSettings1Click();

private:
    void RegisterHandlers();
    void RegisterServiceHandlers();
    void RegisterSetupHandlers();
    void RegisterRunHandlers();
    void RegisterDisplayHandlers();
    void RegisterCdnHandlers();
    void EnumerateDevices();
    void IdentifyDevice(uint8_t instance, int32_t handle, uint32_t identityCode);
    void ConnectInstrument();
    // The program closed while the start sequence waited: it goes no further.
    bool Closing() const;
    // At the end of the first start: the records of runs the last session did not save.
    void OfferRecovery();
    void OfferToSetAside(const std::filesystem::path& journal, const std::string& problem);
    // Before a run replaces results that were never saved, whether to save them first:
    // false when the run is not to start (Cancel, or Save As not done).
    bool MayReplaceResults();

    Core& core_;
    Windows& windows_;
    EventTable events_;
    DeviceList deviceList_;
    AboutBox aboutBox_;
    FileMenu fileMenu_;
    FileOptions fileOptions_;
    InstallCdnDialog installCdn_;  // before the device selection, which opens it
    InputDeviceSelection deviceSelection_;
    StandardCdnDialog standardCdn_;
    RemoveCdnDialog removeCdn_;
    DiagnosticsLog diagnostics_;
    EngineeringTests engineering_;
    EngineeringAccess engineeringAccess_;
};

}  // namespace tv82
