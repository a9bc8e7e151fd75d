// The platform's file and folder choosers. In the GUI these are the standard open,
// save and folder dialogs; in tests a script answers them. Each returns the chosen
// path, or nullopt when the operator cancelled.
#pragma once

#include <optional>
#include <string>

namespace tv82 {

struct FileDialogRequest {
    std::string title;
    std::string filter;            // "Results Files|*.RF": a description, "|", a pattern
    std::string defaultExtension;  // "RF": added to a typed name that has no extension
    std::string initialFolder;
    bool askBeforeOverwriting = false;  // save dialogs: ask before an existing file is replaced
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;
    // A folder, opening with initialFolder selected; allowNewFolder offers "new folder".
    virtual std::optional<std::string> chooseFolder(const std::string& title,
                                                    const std::string& initialFolder,
                                                    bool allowNewFolder) = 0;
};

}  // namespace tv82
