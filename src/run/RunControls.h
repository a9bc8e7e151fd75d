// Names of the main-window controls the runs read and write; those the link writes
// too (the status/error panel, lamps, "Stress Level") are in link/LinkControls.h.
#pragma once

#include <array>

namespace tv82::runcontrol {

// Monitor strip read-outs.
inline constexpr const char* CurrentFrequency = "Label66";
inline constexpr const char* TotalTime = "Label67";
inline constexpr const char* TargetVolts = "Label68";
inline constexpr const char* ActualVolts = "Label69";
inline constexpr const char* DwellSeconds = "Label70";
inline constexpr const char* ModulationField = "Label71";
inline constexpr const char* FileName = "Label50";
// "Point n of N" and the time left while a run goes, over the setup and report panels.
inline constexpr const char* ProgressText = "RunProgress";

// Bottom panel.
inline constexpr const char* PreScanButton = "Button2";
inline constexpr const char* ConventionalTestButton = "Button15";
inline constexpr const char* EnhancedTestButton = "Button1";
inline constexpr const char* DwellButton = "Button10";
inline constexpr const char* StopButton = "Button16";

// Graph toggles on the report panel.
inline constexpr const char* PreScanBox = "CheckBox3";
inline constexpr std::array<const char*, 4> ChannelTraceBoxes{"ANbox1", "ANbox2", "ANbox3", "ANbox4"};

// Monitor area on the setup panel.
inline constexpr std::array<const char*, 4> ChannelActiveBoxes{"CheckBox5", "CheckBox6", "CheckBox7",
                                                               "CheckBox8"};
inline constexpr const char* ContinuousButton = "Button13";
inline constexpr const char* MonitorTimer = "antimer";

// Single-frequency step controls: the four up/down buttons and the two increments.
inline constexpr std::array<const char*, 6> SingleStepControls{"BitBtn1", "BitBtn2", "BitBtn3",
                                                               "BitBtn4", "Edit8",   "Edit21"};

// EUT group and lamps.
inline constexpr const char* EutOkLamp = "Shape6";
inline constexpr const char* EutFaultLamp = "Shape7";
// Channel lamps on the monitor strip, channels A..D.
inline constexpr std::array<const char*, 4> ChannelLamps{"Shape12", "Shape14", "Shape13", "Shape15"};

// Radio groups on the setup panel (item index = the selected choice); the modulation
// buttons are in run/ModulationChoices.h.
inline constexpr const char* EutStatusGroup = "EUTstatus";
inline constexpr const char* EutPromptGroup = "EUTprompt";
inline constexpr const char* ModulationDepthText =
    "ModulationDepth";  // the text under the "Modulation" group

// Values of the diagnostics window.
inline constexpr const char* DiagnosticsPhase = "Diagform.phase";
inline constexpr const char* DiagnosticsPreScan = "Diagform.prescan";

}  // namespace tv82::runcontrol
