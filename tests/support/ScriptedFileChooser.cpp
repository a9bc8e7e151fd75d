/*
 * All three dialogs log their request and then take the front of one shared queue, so a test must
 * script its answers in the order the dialogs open, whatever their kind.
 */
#include "support/ScriptedFileChooser.h"

namespace tv82::test {

std::optional<std::string> ScriptedFileChooser::answer()
{
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> next = answers.front();
    answers.pop_front();
    return next;
}

std::optional<std::string> ScriptedFileChooser::openFile(const FileDialogRequest& request)
{
    requests.push_back({"open", request, false});
    return answer();
}

std::optional<std::string> ScriptedFileChooser::saveFile(const FileDialogRequest& request)
{
    requests.push_back({"save", request, false});
    return answer();
}

std::optional<std::string> ScriptedFileChooser::chooseFolder(const std::string& title,
                                                             const std::string& initialFolder,
                                                             bool allowNewFolder)
{
    // A folder dialog arrives as loose arguments; packing them into a FileDialogRequest lets tests
    // inspect every kind of request the same way.
    FileDialogRequest dialog;
    dialog.title = title;
    dialog.initialFolder = initialFolder;
    requests.push_back({"folder", dialog, allowNewFolder});
    return answer();
}

}  // namespace tv82::test
