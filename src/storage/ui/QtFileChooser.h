// The file chooser port on Qt's file dialogs: open and save dialogs with the
// program's filters and default extensions, and the folder picker.
#pragma once

#include <QString>

#include "ports/FileChooser.h"

class QWidget;

namespace tv82::ui {

// "Results Files|*.RF" as a Qt name filter, "Results Files (*.RF *.rf)": file names
// on this system tell case apart, and files may come from systems that do not.
QString QtNameFilter(const std::string& filter);

class ModalGate;

// While the gate refuses (a run holds the instrument) every dialog counts as cancelled.
class QtFileChooser final : public FileChooser {
public:
    // Dialogs are owned by `owner` (the main window), which may be set later.
    explicit QtFileChooser(const ModalGate& gate, QWidget* owner = nullptr) : gate_(gate), owner_(owner) {}
    void setOwner(QWidget* owner) { owner_ = owner; }

    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;
    std::optional<std::string> chooseFolder(const std::string& title, const std::string& initialFolder,
                                            bool allowNewFolder) override;

private:
    std::optional<std::string> runFileDialog(const FileDialogRequest& request, bool save);

    const ModalGate& gate_;
    QWidget* owner_;
};

}  // namespace tv82::ui
