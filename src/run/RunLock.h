// What a run locks: the one list of the controls that are disabled while a run is in
// progress, and of the events that are ignored meanwhile.
//
// A run pumps the window's events while it waits, so anything an event can do happens
// in the middle of the run. A control that changes the setup, starts a run or opens a
// modal window is disabled for the whole run and its events are dropped, so that the
// operator sees what is locked. (That nothing modal opens during a run, whatever this
// list forgets, is the window's gate: app/ui/ModalGate.h.) The run's own controls (STOP,
// DWELL, the single-frequency step buttons), the EUT and modulation choices the loop
// reads on its next pass, Exit and the non-modal diagnostics window stay live.
//
// To lock a control of your own, add its name below. If its enabled state follows a
// rule of the program (the run buttons follow the test type), register the rule with
// RunLock::addEnableRule: the end of a run enables every listed control and then runs
// the rules, so nothing is restored from a saved state.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ports/Events.h"

namespace tv82 {

class Surface;

inline constexpr std::array RunLockedControls{
    // Mode buttons and the Mode menu.
    "Button6", "Button4", "Button3", "StandardMode1", "SingleFrequencyMode1", "CustomScan1",
    // Setup fields: Standard, Custom, Single Frequency.
    "Edit2", "Edit4", "Stepedit", "Edit5", "Edit7", "Edit1", "Edit3", "StringGrid1", "Edit6", "Edit14",
    "CheckBox4", "Edit9", "Edit10", "Edit11", "Edit12",
    // Run starts: PRE-SCAN, conventional TEST, enhanced TEST.
    "Button2", "Button15", "Button1",
    // File menu: open, save, title, clear, printing.
    "Results2", "SetupOnly1", "PreScans1", "SaveResults1", "Results3", "SetupOnly2", "PreScans2", "Title1",
    "Plot1", "Results1", "PrinterSetup1", "Screendump1", "Clear1", "ExportCSV1", "ExportPDF1", "ResultsArchive1",
    // Dialogs: colours, information, transducer, EUT settings, device list, CDN removal,
    // file settings, About; and the manual, which opens nothing during a run.
    "Colours2", "Information1", "SelectTransducer1", "AnalogueChannelsSetup1", "Button5", "System1",
    "RemoveCDN1", "FileSettings1", "About1", "Contents1",
    // Re Connect (the start sequence), the engineering access panel, and the diagnostics
    // window's "Save List" (a file dialog; the window itself stays open and live).
    "Button11", "Edit13", "Button8", "Diagform.savelist"};

// Events of controls that stay enabled, ignored while a run is in progress: the title
// label's input box, the clock's right click that opens the engineering access, and
// the start sequence's timer.
inline const std::array<std::pair<const char*, Event>, 3> RunIgnoredEvents{{
    {"Label20", Event::Click},
    {"Label14", Event::RightMouseUp},
    {"starttimer", Event::Timer},
}};

class RunLock {
public:
    explicit RunLock(Surface& surface);

    // A rule that sets the enabled state of listed controls from the program's state.
    void addEnableRule(std::function<void()> rule);

    void Lock();
    // Every listed control enabled, then every rule run, in the order added.
    void Unlock();
    bool Locked() const { return locked_; }

    // The event is dropped while a run is in progress.
    static bool Ignores(const std::string& control, Event event);

private:
    Surface& surface_;
    std::vector<std::function<void()>> rules_;
    bool locked_ = false;
};

}  // namespace tv82
