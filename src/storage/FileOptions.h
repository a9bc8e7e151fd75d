// The "File Options" dialog (TFileform): the two working folders, each with a folder
// picker; Accept stores both (ending with "/", created when missing) and saves the
// settings, Cancel closes the dialog with nothing changed. The dialog's controls are
// named "Fileform." + the control's name.
#pragma once

#include <functional>
#include <string>

#include "ports/FileChooser.h"
#include "ports/Operator.h"
#include "ports/Surface.h"
#include "records/SystemSettings.h"

namespace tv82 {

namespace fileform {
inline constexpr const char* Window = "Fileform";
inline constexpr const char* Caption = "Corvane Divirozoduv Ltd TALV-8-2 File Options";
inline constexpr const char* UserDataHeading = "Fileform.Label2";
inline constexpr const char* UserDataField = "Fileform.Edit3";
inline constexpr const char* UserDataBrowse = "Fileform.Button5";
inline constexpr const char* ResultsHeading = "Fileform.Label4";
inline constexpr const char* ResultsField = "Fileform.Edit2";
inline constexpr const char* ResultsBrowse = "Fileform.Button3";
inline constexpr const char* AcceptButton = "Fileform.Button1";
inline constexpr const char* CancelButton = "Fileform.Button2";

inline constexpr const char* UserDataHeadingText =
    "Path for System Data (Transducer Data, Limit and INI Files etc.)";
inline constexpr const char* ResultsHeadingText = "Path for Storing Results";
inline constexpr const char* ResultsPickerTitle = "TALV-8-2 Results Path";
inline constexpr const char* UserDataPickerTitle = "TALV-8-2 System Data Path";
}  // namespace fileform

class FileOptions {
public:
    // Puts the dialog's design texts on its controls. Accepted folders are kept with
    // `saveSettings`.
    FileOptions(SystemSettings& settings, Surface& surface, Operator& operatorBox, FileChooser& chooser,
                std::function<void()> saveSettings);

    // Each time the dialog is shown: both fields show the stored folders.
    void FormActivate();
    // The pickers: the field takes the chosen folder, or empty text when cancelled.
    void Button3Click();  // results
    void Button5Click();  // system data
    // Accept: true when the dialog closes. An empty field, or a folder that is not a
    // full path, is refused with a warning; the dialog stays open and nothing changes.
    bool Button1Click();

    // A folder picker opening on the initial folder; empty text when nothing was chosen.
    std::string BrowseForFolder(const std::string& title, const std::string& initial, bool allowNewFolder);

private:
    bool acceptable(const char* heading, const std::string& path, const std::string& stored);
    std::string stored(const std::string& path);

    SystemSettings& settings_;
    Surface& surface_;
    Operator& operatorBox_;
    FileChooser& chooser_;
    std::function<void()> saveSettings_;
};

}  // namespace tv82
