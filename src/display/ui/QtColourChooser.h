// The ColourChooser port on Qt's standard colour dialog.
#pragma once

#include "ports/ColourChooser.h"

namespace tv82::ui {

class QtColourChooser final : public ColourChooser {
public:
    std::optional<uint32_t> chooseColour(uint32_t initial) override;
};

}  // namespace tv82::ui
