// A rounded outline drawn behind a group of controls, only for looks.
#pragma once

#include <QWidget>

namespace tv82::ui {

class RoundedFrame final : public QWidget {
public:
    RoundedFrame(int x, int y, int width, int height, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tv82::ui
