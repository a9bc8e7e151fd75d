// The ColourChooser port on Qt's standard colour dialog.
#pragma once

#include "ports/ColourChooser.h"

namespace tv82::ui {

class ModalGate;

// While the gate refuses (a run holds the instrument) the choice counts as cancelled.
class QtColourChooser final : public ColourChooser {
public:
    explicit QtColourChooser(const ModalGate& gate) : gate_(gate) {}
    std::optional<uint32_t> chooseColour(uint32_t initial) override;

private:
    const ModalGate& gate_;
};

}  // namespace tv82::ui
