#include "storage/FileOptions.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "app/Core.h"
#include "storage/SettingsFile.h"

namespace tv82 {

FileOptions::FileOptions(Core& core, FileChooser& chooser) : core_(core), chooser_(chooser)
{
    Surface& s = core_.surface;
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
    core_.surface.setText(fileform::ResultsField, core_.settings.resultspath);
    core_.surface.setText(fileform::UserDataField, core_.settings.userdatapath);
}

std::string FileOptions::BrowseForFolder(const std::string& title, const std::string& initial,
                                         bool allowNewFolder)
{
    return chooser_.chooseFolder(title, initial, allowNewFolder).value_or("");
}

void FileOptions::Button3Click()
{
    core_.surface.setText(fileform::ResultsField,
                          BrowseForFolder(fileform::ResultsPickerTitle, core_.settings.resultspath, true));
}

void FileOptions::Button5Click()
{
    core_.surface.setText(fileform::UserDataField,
                          BrowseForFolder(fileform::UserDataPickerTitle, core_.settings.userdatapath, true));
}

bool FileOptions::acceptable(const char* heading, const std::string& path, const std::string& storedPath)
{
    if (path.empty()) {
        core_.operatorBox.warning(std::string("\"") + heading +
                                  "\" is empty. Choose a folder, or Cancel to keep \"" + storedPath + "\".");
        return false;
    }
    if (path.front() != '/') {
        core_.operatorBox.warning(std::string("\"") + heading +
                                  "\" must be a full path, starting with \"/\": \"" + path + "\".");
        return false;
    }
    return true;
}

// The folder as it is kept: ending with "/", and created (with its parents) when missing.
std::string FileOptions::stored(const std::string& path)
{
    std::string folder = path.back() == '/' ? path : path + "/";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec)
            core_.operatorBox.warning("The folder \"" + folder + "\" could not be created: " + ec.message() +
                                      ".");
    }
    return folder;
}

bool FileOptions::Button1Click()
{
    const std::string results = core_.surface.text(fileform::ResultsField);
    const std::string userData = core_.surface.text(fileform::UserDataField);
    if (!acceptable(fileform::ResultsHeadingText, results, core_.settings.resultspath)) return false;
    if (!acceptable(fileform::UserDataHeadingText, userData, core_.settings.userdatapath)) return false;
    core_.settings.resultspath = stored(results);
    core_.settings.userdatapath = stored(userData);
    SaveSettings(core_);
    return true;
}

}  // namespace tv82
