// Installing an enhanced CDN's data file (TEnhancedform): "Browse" picks the file and
// shows the CDN's name and serial number; "Install Data File " copies it into the user
// data folder as name-serial.txt and adds it to the enhanced CDN list; "Exit" closes.
//
// The installed name comes from the file's own text: a name or serial that would not
// make a plain file name directly in the user data folder is refused, and nothing is
// written.
#pragma once

#include <string>

#include "ports/FileChooser.h"

namespace tv82 {

class Core;
class Windows;

class InstallCdnDialog {
public:
    // Puts the dialog's design texts on its controls.
    InstallCdnDialog(Core& core, Windows& windows, FileChooser& chooser);

    // The path field emptied and "Install Data File " disabled until a file is chosen.
    void FormActivate();
    void BrowseClick();
    // Returns whether the CDN was installed.
    bool InstallClick();
    void ExitClick();

    // The data file (its name in the user data folder) installed last since the dialog
    // was opened; empty when none was.
    const std::string& installedFile() const { return installedFile_; }

private:
    void showIdentity(const std::string& path);

    Core& core_;
    Windows& windows_;
    FileChooser& chooser_;
    std::string installedFile_;
};

}  // namespace tv82
