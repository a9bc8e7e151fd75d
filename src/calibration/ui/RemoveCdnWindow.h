// The window that removes CDNs from the library (Tremoveform): the list, the "Type"
// choice, "Remove" and "Back". Layout only: the surface binding carries every control's
// state and click to the core's RemoveCdnDialog.
#pragma once

#include <QDialog>

namespace tv82::ui {

class Tremoveform final : public QDialog {
public:
    explicit Tremoveform(QWidget* parent);
};

}  // namespace tv82::ui
