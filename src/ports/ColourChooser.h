// The system's colour picker. In the GUI this is the standard colour dialog; in tests a
// script answers it.
#pragma once

#include <cstdint>
#include <optional>

namespace tv82 {

class ColourChooser {
public:
    virtual ~ColourChooser() = default;
    // Opens preset to `initial` (0x00BBGGRR); the colour picked, or nullopt when cancelled.
    virtual std::optional<uint32_t> chooseColour(uint32_t initial) = 0;
};

}  // namespace tv82
