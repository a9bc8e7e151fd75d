/*
 * Moves two folder paths between the shared settings and the text fields of a dialog. FormActivate
 * copies the settings into the fields, the browse handlers change only a field, and Button1Click
 * alone writes the settings and then calls saveSettings_. The settings, surface, operator box and
 * chooser are held by reference, so they must outlive this object.
 */
#include "storage/FileOptions.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace tv82 {

FileOptions::FileOptions(SystemSettings& settings, Surface& surface, Operator& operatorBox,
                         FileChooser& chooser, std::function<void()> saveSettings)
    : settings_(settings),
      surface_(surface),
      operatorBox_(operatorBox),
      chooser_(chooser),
      saveSettings_(std::move(saveSettings))
{
    Surface& s = surface_;
    s.setText(fileform::UserDataHeading, fileform::UserDataHeadingText);
    s.setText(fileform::UserDataField, "Path");
    s.setText(fileform::UserDataBrowse, "Browse");
    s.setText(fileform::ResultsHeading, fileform::ResultsHeadingText);
    s.setText(fileform::ResultsField, "Path");
    s.setText(fileform::ResultsBrowse, "Browse");
    s.setText(fileform::AcceptButton, "Accept");
    s.setText(fileform::CancelButton, "Cancel");
}

void FileOptions::FormActivate()
{
    surface_.setText(fileform::ResultsField, settings_.resultspath);
    surface_.setText(fileform::UserDataField, settings_.userdatapath);
}

std::string FileOptions::BrowseForFolder(const std::string& title, const std::string& initial,
                                         bool allowNewFolder)
{
    return chooser_.chooseFolder(title, initial, allowNewFolder).value_or("");
}

void FileOptions::Button3Click()
{
    // The picker opens on the stored folder, not on text typed into the field since. A cancelled
    // picker blanks the field, and Button1Click then refuses it until a folder is entered.
    surface_.setText(fileform::ResultsField,
                     BrowseForFolder(fileform::ResultsPickerTitle, settings_.resultspath, true));
}

void FileOptions::Button5Click()
{
    surface_.setText(fileform::UserDataField,
                     BrowseForFolder(fileform::UserDataPickerTitle, settings_.userdatapath, true));
}

bool FileOptions::acceptable(const char* heading, const std::string& path, const std::string& storedPath)
{
    // The empty test must come first, because front() needs at least one character. storedPath
    // serves only the message.
    if (path.empty()) {
        operatorBox_.warning(std::string("\"") + heading +
                             "\" is empty. Choose a folder, or Cancel to keep \"" + storedPath + "\".");
        return false;
    }
    if (path.front() != '/') {
        operatorBox_.warning(std::string("\"") + heading + "\" must be a full path, starting with \"/\": \"" +
                             path + "\".");
        return false;
    }
    return true;
}

// The folder as it is kept: ending with "/", and created (with its parents) when missing.
std::string FileOptions::stored(const std::string& path)
{
    // back() needs a non-empty path, which acceptable() has established by the time Button1Click
    // calls this. "/data" becomes "/data/"; "/data/" stays as it is.
    std::string folder = path.back() == '/' ? path : path + "/";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        // The error_code overloads report failure through ec instead of throwing. A failed
        // creation only warns: the path is still returned, and Button1Click stores and saves it.
        std::filesystem::create_directories(folder, ec);
        if (ec)
            operatorBox_.warning("The folder \"" + folder + "\" could not be created: " + ec.message() + ".");
    }
    return folder;
}

bool FileOptions::Button1Click()
{
    const std::string results = surface_.text(fileform::ResultsField);
    const std::string userData = surface_.text(fileform::UserDataField);
    // Both paths are checked before either is stored, so a bad second path leaves the first
    // setting untouched too.
    if (!acceptable(fileform::ResultsHeadingText, results, settings_.resultspath)) return false;
    if (!acceptable(fileform::UserDataHeadingText, userData, settings_.userdatapath)) return false;
    settings_.resultspath = stored(results);
    settings_.userdatapath = stored(userData);
    saveSettings_();
    return true;
}

}  // namespace tv82
