// The splash window shown from the moment the program starts until the first start
// sequence closes it: white, always on top, no title-bar buttons, centred.
#pragma once

#include <QWidget>

namespace tv82::ui {

class SplashWindow final : public QWidget {
public:
    SplashWindow();

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tv82::ui
