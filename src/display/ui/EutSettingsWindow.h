// The EUT settings dialog Tanalform: a raised panel with one row per channel (name,
// low and high limit, "Colour" and its swatch), "Default Settings" and "Limit Colour",
// and "Cancel" and "Accept" under it. Its fields and clicks go to the core's
// EutSettings through the binder.
#pragma once

#include <QDialog>

namespace tv82::ui {

class Tanalform final : public QDialog {
public:
    explicit Tanalform(QWidget* parent);
};

}  // namespace tv82::ui
