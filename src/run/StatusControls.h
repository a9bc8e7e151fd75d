// The names of the controls the instrument's status is shown on. Main-window controls keep
// their design names; controls of the service windows, which have no design names of
// their own, are named "<window>.<role>" so they cannot clash with another window's.
// The GUI gives each widget this object name.
#pragma once

namespace tv82::control {

// Main window: status/error panel.
inline constexpr const char* ErrorPanel = "Panel3";
inline constexpr const char* ErrorText = "Label78";
inline constexpr const char* ErrorCaption = "Label80";
inline constexpr const char* ClearButton = "Button12";
inline constexpr const char* ReconnectButton = "Button11";

// Main window: lamps.
inline constexpr const char* ReadyLamp = "Shape1";
inline constexpr const char* RunningLamp = "shape2";
inline constexpr const char* SettlingLamp = "Shape3";
inline constexpr const char* ModulationLamp = "Shape4";
inline constexpr const char* StandbyLamp = "Shape5";
inline constexpr const char* EutPromptLamp = "Shape8";
inline constexpr const char* HardwareLamp = "Shape9";
inline constexpr const char* AmplifierLamp = "Shape11";

// Main window: the status timer and the results graph's "Stress Level" box.
inline constexpr const char* StatusTimer = "statustimer";
inline constexpr const char* StressLevelBox = "checkbox1";

// Diagnostics window.
inline constexpr const char* DiagnosticsList = "Diagform.loglist";
inline constexpr const char* DiagnosticsStatus = "Diagform.status";
inline constexpr const char* DiagnosticsDacValue = "Diagform.dacvalue";
inline constexpr const char* DiagnosticsReadbackByte = "Diagform.readbackbyte";

// USB device list: the grid (columns No., Handle, Description, Serial, Version).
inline constexpr const char* DeviceGrid = "Hkeeping.devicegrid";
inline constexpr int DeviceHandleColumn = 1;
inline constexpr int DeviceDescriptionColumn = 2;
inline constexpr int DeviceVersionColumn = 4;
inline constexpr int DeviceRows = 21;  // instances 0..20

// About window.
inline constexpr const char* HardwareVersionLabel = "AboutBox.hardwareversion";

// Engineering window.
inline constexpr const char* EngineeringResponses = "Testform.responses";
inline constexpr const char* EngineeringAmplifierLamp = "Testform.pastatus";
inline constexpr const char* EngineeringCh1Cdn = "Testform.ch1cdn";
inline constexpr const char* EngineeringCh2InpRf = "Testform.ch2inprf";
inline constexpr const char* EngineeringCh3OutRf = "Testform.ch3outrf";
inline constexpr const char* EngineeringFrequency = "Testform.frequency";
inline constexpr const char* EngineeringCh2RfDbm = "Testform.ch2rf";
inline constexpr const char* EngineeringStressVolts = "Testform.stressvolts";
inline constexpr const char* EngineeringChannels[4] = {"Testform.ch1a", "Testform.ch2b", "Testform.ch3c",
                                                       "Testform.ch4d"};

}  // namespace tv82::control
