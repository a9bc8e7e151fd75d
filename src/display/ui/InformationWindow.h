// The information window TInfo: title and notes, the CDN in use, the calibration plot
// with its frequency labels, the time of opening, and "Print", "Clear Notes" and
// "Accept". Its fields and clicks go to the core's Information through the binder.
#pragma once

#include <QDialog>

namespace tv82::ui {

class ImageBox;

class TInfo final : public QDialog {
public:
    explicit TInfo(QWidget* parent);

    ImageBox& plotBox() { return *plot_; }

private:
    ImageBox* plot_;
};

}  // namespace tv82::ui
