// The settings of the settings file that are not test parameters: graph colours, the
// graph range choice, the instrument serial text and the two working folders.
#pragma once

#include <cstdint>
#include <string>

#include "records/Colours.h"

namespace tv82 {

struct SystemSettings {
    uint32_t bordercolor = colour::Aqua;
    uint32_t gridcolor = colour::Blue;
    uint32_t limitcolor = 0x004080FF;  // orange: red 255, green 128, blue 64
    uint32_t achievecolor = colour::Black;
    uint32_t setpointcolor = colour::Red;
    uint32_t pscancolor = colour::Teal;
    std::string serialnumber;
    uint32_t PlotRange = 0;
    std::string resultspath;   // ends with "/" once loaded
    std::string userdatapath;  // ends with "/" once loaded
    // Set once the settings file has been read; before that a save would replace the
    // operator's settings with the program's defaults.
    bool readFromFile = false;
};

}  // namespace tv82
