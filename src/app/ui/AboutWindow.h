// The About window TAboutBox: product, software and hardware versions, the maker and
// how to reach them, and "Back". Its texts come from the core through the binder.
#pragma once

#include <QDialog>

namespace tv82::ui {

class TAboutBox final : public QDialog {
public:
    explicit TAboutBox(QWidget* parent);
};

}  // namespace tv82::ui
