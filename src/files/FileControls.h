// Names of the main-window controls the file commands read and write, and the texts
// of the file commands' dialogs.
#pragma once

namespace tv82::filecontrol {

inline constexpr const char* TitleLabel = "Label15";      // title bar: the display title
inline constexpr const char* FileNameField = "Label50";   // monitor strip: "File : " + name
inline constexpr const char* SetupFileLabel = "Label43";  // setup panel: the setup file loaded
inline constexpr const char* CdnLabel = "Label73";        // status panel: the CDN in use
inline constexpr const char* SaveResultsItem = "SaveResults1";
inline constexpr const char* RangeSelector = "RadioGroup2";
inline constexpr const char* SettingsPanel = "setuppanel";
inline constexpr const char* CustomPanel = "Custompanel";
inline constexpr const char* ReportPanel = "Reportpanel";

}  // namespace tv82::filecontrol
