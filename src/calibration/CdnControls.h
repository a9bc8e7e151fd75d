// Names of the controls the CDN library and the input device selection read and write:
// the main window's CDN label, the diagnostics window's set-point field, and the
// controls of the four dialogs ("<window>.<role>"; the window's own name stands for
// its caption). The GUI gives each widget the part after the window's name.
#pragma once

#include <array>

namespace tv82::cdncontrol {

inline constexpr const char* CdnLabel = "Label73";  // status panel: the CDN in use
inline constexpr const char* MainWindow = "TV82Screen";
inline constexpr const char* DiagnosticsTransducerSetPoint = "Diagform.setpoint";
inline constexpr const char* ContinuousButton = "Button13";
inline constexpr const char* MonitorTimer = "antimer";

}  // namespace tv82::cdncontrol

// "Input Device Selection" (Tdeviceform).
namespace tv82::deviceform {

inline constexpr const char* Window = "deviceform";
inline constexpr const char* Caption = "Corvane Divirozoduv Ltd - TALV-8-2 Input Device Selection";

// "Select Input Device".
inline constexpr const char* CdnStandard = "deviceform.cdnstandard";
inline constexpr const char* CdnEnhanced = "deviceform.cdnenhanced";
inline constexpr const char* Clamp = "deviceform.clamp";
inline constexpr const char* ClampWithProbe = "deviceform.clampprobe";
inline constexpr const char* Bci = "deviceform.bci";
inline constexpr const char* BciWithProbe = "deviceform.bciprobe";
inline constexpr std::array<const char*, 6> Devices{CdnStandard,    CdnEnhanced, Clamp,
                                                    ClampWithProbe, Bci,         BciWithProbe};

// "Select Mode": a Conventional/Enhanced pair beside each device row.
inline constexpr const char* CdnConventional = "deviceform.cdnconventional";
inline constexpr const char* CdnEnhancedMode = "deviceform.cdnenhancedmode";
inline constexpr const char* ClampConventional = "deviceform.clampconventional";
inline constexpr const char* ClampEnhancedMode = "deviceform.clampenhancedmode";
inline constexpr const char* BciConventional = "deviceform.bciconventional";
inline constexpr const char* BciEnhancedMode = "deviceform.bcienhancedmode";
inline constexpr std::array<const char*, 6> Modes{CdnConventional,   CdnEnhancedMode, ClampConventional,
                                                  ClampEnhancedMode, BciConventional, BciEnhancedMode};

// The informative captions at the right, row by row.
inline constexpr const char* SelectCalibrationFile = "deviceform.selectcalibration";
inline constexpr const char* CdnNoCalibration = "deviceform.cdnnocalibration";  // the top one
inline constexpr const char* CdnSelectCalibration = "deviceform.cdnselectcalibration";
inline constexpr const char* CdnDataFromFile = "deviceform.cdndatafromfile";
inline constexpr const char* CdnRfFeedback = "deviceform.cdnrffeedback";
inline constexpr const char* CdnDcFeedback = "deviceform.cdndcfeedback";
inline constexpr const char* ClampNoCalibration = "deviceform.clampnocalibration";
inline constexpr const char* ClampSelectCalibration = "deviceform.clampselectcalibration";
inline constexpr const char* ClampDataFromFile = "deviceform.clampdatafromfile";
inline constexpr const char* ClampRfFeedback = "deviceform.clamprffeedback";
inline constexpr const char* BciNoCalibration = "deviceform.bcinocalibration";
inline constexpr const char* BciSelectCalibration = "deviceform.bciselectcalibration";  // the lower one
inline constexpr const char* BciDataFromFile = "deviceform.bcidatafromfile";
inline constexpr const char* BciRfFeedback = "deviceform.bcirffeedback";
inline constexpr std::array<const char*, 14> InformativeCaptions{
    SelectCalibrationFile, CdnNoCalibration,     CdnSelectCalibration,   CdnDataFromFile,   CdnRfFeedback,
    CdnDcFeedback,         ClampNoCalibration,   ClampSelectCalibration, ClampDataFromFile, ClampRfFeedback,
    BciNoCalibration,      BciSelectCalibration, BciDataFromFile,        BciRfFeedback};

// The three lists (the first holds the installed enhanced CDN files) and their load buttons.
inline constexpr const char* CdnFiles = "deviceform.cdnfiles";
inline constexpr const char* ClampFiles = "deviceform.clampfiles";
inline constexpr const char* BciFiles = "deviceform.bcifiles";
inline constexpr const char* CdnLoad = "deviceform.cdnload";
inline constexpr const char* ClampLoad = "deviceform.clampload";
inline constexpr const char* BciLoad = "deviceform.bciload";
inline constexpr std::array<const char*, 3> Lists{CdnFiles, ClampFiles, BciFiles};
inline constexpr std::array<const char*, 3> LoadButtons{CdnLoad, ClampLoad, BciLoad};

// Shown while an EM clamp or BCI device is ticked: "Done" selects nothing for them.
inline constexpr const char* NotSelectableNote = "deviceform.notselectable";
inline constexpr const char* NotSelectableText =
    "EM Clamp and BCI have no calibration data yet: \"Done\" leaves the input device as it was.";

inline constexpr const char* DoneButton = "deviceform.done";
inline constexpr const char* CancelButton = "deviceform.cancel";
inline constexpr const char* ResetAllButton = "deviceform.resetall";

inline constexpr const char* NoCdnSelectedText = "No CDN Selected";

}  // namespace tv82::deviceform

// The standard CDN details (Tstdcdnform).
namespace tv82::stdcdnform {

inline constexpr const char* Window = "stdcdnform";
inline constexpr const char* Caption = "Corvane Divirozoduv Ltd";
inline constexpr const char* Type = "stdcdnform.type";
inline constexpr const char* Serial = "stdcdnform.serial";
inline constexpr const char* MinimumFrequency = "stdcdnform.minfrequency";
inline constexpr const char* MaximumFrequency = "stdcdnform.maxfrequency";
inline constexpr const char* List = "stdcdnform.list";
inline constexpr const char* Heading = "stdcdnform.heading";
inline constexpr const char* HeadingText = "Select Device or Enter Fresh Details";
inline constexpr const char* OkButton = "stdcdnform.ok";
inline constexpr const char* CancelButton = "stdcdnform.cancel";

}  // namespace tv82::stdcdnform

// Installing an enhanced CDN data file (TEnhancedform).
namespace tv82::enhancedform {

inline constexpr const char* Window = "Enhancedform";
inline constexpr const char* Caption = "Corvane Divirozoduv Ltd TALV-8-2 - Install Enhanced CDN";
inline constexpr const char* Name = "Enhancedform.name";
inline constexpr const char* Serial = "Enhancedform.serial";
inline constexpr const char* Path = "Enhancedform.path";
inline constexpr const char* BrowseButton = "Enhancedform.browse";
inline constexpr const char* InstallButton = "Enhancedform.install";
inline constexpr const char* ExitButton = "Enhancedform.exit";
inline constexpr const char* BrowseTitle = "Select CDN File";
inline constexpr const char* BrowseFilter = "Enhanced CDN Data Files|*.txt";

}  // namespace tv82::enhancedform

// Removing CDNs from the library (Tremoveform).
namespace tv82::removeform {

inline constexpr const char* Window = "removeform";
inline constexpr const char* Caption = "TALV-8-2 Remove CDN";
inline constexpr const char* List = "removeform.list";
inline constexpr const char* TypeGroup = "removeform.type";  // item 0 "Conventional", 1 "Enhanced"
inline constexpr int ConventionalType = 0;
inline constexpr int EnhancedType = 1;
inline constexpr const char* RemoveButton = "removeform.remove";
inline constexpr const char* BackButton = "removeform.back";

}  // namespace tv82::removeform
