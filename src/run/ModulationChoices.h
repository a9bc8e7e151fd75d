// The five buttons of the "Modulation" group, in the order of the modulation index
// (0 None, 1 1Hz, 2 20Hz, 3 200Hz, 4 1kHz).
#pragma once

#include <array>

namespace tv82 {

inline constexpr std::array<const char*, 5> ModulationChoiceControls{
    "ModulationNone", "Modulation1Hz", "Modulation20Hz", "Modulation200Hz", "Modulation1kHz"};

}  // namespace tv82
