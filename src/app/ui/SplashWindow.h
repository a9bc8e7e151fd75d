// The splash window shown from the moment the program starts until the first start
// sequence closes it: white, always on top, centred, with a fixed border and a caption
// bar of its own that carries no buttons. Window managers put buttons on any caption
// they draw, so the splash draws its own and asks for none.
#pragma once

#include <QWidget>

namespace tv82::ui {

class SplashWindow final : public QWidget {
public:
    SplashWindow();

    // The client area, below the caption bar and inside the border (972 x 716).
    QRect clientArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Once hidden, the splash gives back its native window and the backing store that
    // holds its pixels (some megabytes): shown again, it makes them anew.
    void hideEvent(QHideEvent* event) override;
};

}  // namespace tv82::ui
