// The "Input Device Selection" window (Tdeviceform): the device buttons, the mode pairs
// beside them, the informative captions, lists and load buttons at the right, and
// "Done", "Cancel" and "Reset All". Layout only: the surface binding carries every
// control's state and click to the core's InputDeviceSelection.
#pragma once

#include <QDialog>

namespace tv82::ui {

class Tdeviceform final : public QDialog {
public:
    explicit Tdeviceform(QWidget* parent);
};

}  // namespace tv82::ui
