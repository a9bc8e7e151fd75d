// Names of the main-window controls the results graph, its toggles and the paint of
// the main window read and write.
#pragma once

#include <array>

namespace tv82::displaycontrol {

inline constexpr const char* SettingsPanel = "setuppanel";
inline constexpr const char* ReportPanel = "Reportpanel";
inline constexpr const char* CustomPanel = "Custompanel";
inline constexpr const char* RangeSelector = "RadioGroup2";

// The report panel's toggles, legend swatches and limit choices.
inline constexpr const char* StressLevelBox = "checkbox1";
inline constexpr const char* SetPointBox = "checkbox9";
inline constexpr const char* PreScanBox = "CheckBox3";
inline constexpr std::array<const char*, 4> ChannelTraceBoxes{"ANbox1", "ANbox2", "ANbox3", "ANbox4"};
inline constexpr std::array<const char*, 4> LimitChoices{"RadioButton1", "RadioButton2", "RadioButton3",
                                                         "RadioButton4"};
inline constexpr const char* NoLimitChoice = "RadioButton5";
inline constexpr std::array<const char*, 4> TraceSwatches{"tracecolor1", "tracecolor2", "tracecolor3",
                                                          "tracecolor4"};
inline constexpr const char* PreScanSwatch = "shape31";
inline constexpr const char* SetPointSwatch = "Shape20";
inline constexpr const char* StressLevelSwatch = "Shape21";

// The monitor strip's channel captions, channels A..D, and the setup panel's
// channel-active boxes.
inline constexpr std::array<const char*, 4> ChannelCaptions{"Label58", "Label60", "Label59", "Label65"};
inline constexpr std::array<const char*, 4> ChannelActiveBoxes{"CheckBox5", "CheckBox6", "CheckBox7",
                                                               "CheckBox8"};

// Display menu: "&Show Field Warning Messages".
inline constexpr const char* FieldWarningsItem = "sfwm1";

}  // namespace tv82::displaycontrol
