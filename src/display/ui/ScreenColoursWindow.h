// The colour dialog Tscrncol: a bevel with the eight colour buttons, "Pre-Scan" and
// "Default", and "Accept" below. No system buttons. Its clicks go to the core's
// ScreenColours through the binder.
#pragma once

#include <QDialog>

namespace tv82::ui {

class Tscrncol final : public QDialog {
public:
    explicit Tscrncol(QWidget* parent);
};

}  // namespace tv82::ui
