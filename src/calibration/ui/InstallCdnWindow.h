// The window that installs an enhanced CDN's data file (TEnhancedform): the CDN's name
// and serial number, the chosen file with "Browse", "Install Data File " and "Exit".
// Layout only: the surface binding carries every control's state and click to the
// core's InstallCdnDialog.
#pragma once

#include <QDialog>

namespace tv82::ui {

class TEnhancedform final : public QDialog {
public:
    explicit TEnhancedform(QWidget* parent);
};

}  // namespace tv82::ui
