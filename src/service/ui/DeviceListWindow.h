// The USB device list window THkeeping: the grid of devices the start sequence found,
// with column captions, the "USB Devices Detected" caption and "Accept".
#pragma once

#include <QDialog>

class QTableWidget;

namespace tv82::ui {

class THkeeping final : public QDialog {
public:
    explicit THkeeping(QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTableWidget* grid_;
};

}  // namespace tv82::ui
