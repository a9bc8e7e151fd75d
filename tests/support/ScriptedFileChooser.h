// A file chooser that answers from a script and remembers every request.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ports/FileChooser.h"

namespace tv82::test {

struct ChooserRequest {
    std::string kind;  // "open", "save", "folder"
    FileDialogRequest dialog;
    bool allowNewFolder = false;  // folder requests
};

class ScriptedFileChooser final : public FileChooser {
public:
    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;
    std::optional<std::string> chooseFolder(const std::string& title, const std::string& initialFolder,
                                            bool allowNewFolder) override;

    // Answers for the next requests of any kind, in order; once used up, every request
    // is cancelled.
    std::deque<std::optional<std::string>> answers;
    std::vector<ChooserRequest> requests;

private:
    std::optional<std::string> answer();
};

}  // namespace tv82::test
