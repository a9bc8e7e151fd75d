// The settings of the four EUT analogue monitor channels A to D (the ansettings records).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "records/Colours.h"
#include "records/RunRecords.h"

namespace tv82 {

struct EutChannelSettings {
    std::string name;
    float highThreshold = 3.0f;  // V; a reading above it is a fault
    float lowThreshold = 2.0f;   // V; a reading below it is a fault
    uint32_t colour = colour::Lime;
    bool active = true;
};

// Channels A, B, C, D at 0..3.
using EutChannels = std::array<EutChannelSettings, ChannelCount>;

}  // namespace tv82
