// The standard CDN details window (Tstdcdnform): the list of standard CDNs, the four
// detail fields and "OK" / "Cancel". Layout only: the surface binding carries every
// control's state and click to the core's StandardCdnDialog.
#pragma once

#include <QDialog>

namespace tv82::ui {

class Tstdcdnform final : public QDialog {
public:
    explicit Tstdcdnform(QWidget* parent);
};

}  // namespace tv82::ui
