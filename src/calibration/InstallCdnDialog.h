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
#include "ports/Operator.h"
#include "ports/Surface.h"
#include "records/CdnLists.h"
#include "records/SystemSettings.h"
#include "storage/StorageLocations.h"

namespace tv82 {

class Windows;

class InstallCdnDialog {
public:
    // Puts the dialog's design texts on its controls.
    InstallCdnDialog(CdnList& EnhancedCdnList, const SystemSettings& settings, const StorageLocations& locations,
                     Surface& surface, Operator& operatorBox, Windows& windows, FileChooser& chooser);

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

    CdnList& EnhancedCdnList_;
    const SystemSettings& settings_;
    const StorageLocations& locations_;
    Surface& surface_;
    Operator& operatorBox_;
    Windows& windows_;
    FileChooser& chooser_;
    std::string installedFile_;
};

}  // namespace tv82
