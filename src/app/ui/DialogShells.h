// The dialogs whose contents belong to subsystems still to join: each is created at
// start-up in its place in the window order, with its window name, caption and size,
// and is empty until its subsystem fills it.
#pragma once

#include <QDialog>

namespace tv82::ui {

struct DialogDesign {
    const char* name;     // window name, the prefix of its controls' names
    const char* caption;  // design caption; some are set again when the window is shown
    int widthPx;
    int heightPx;
};

QDialog* MakeDialogShell(const DialogDesign& design, QWidget* parent);

}  // namespace tv82::ui
