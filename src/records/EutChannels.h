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

// The channel-active bits of the EUT monitor: one bit per active channel (A 2, B 4,
// C 8, D 16), kept in the settings file under "activeaux".
inline constexpr uint8_t DefaultActiveChannelBits = 30;  // all four channels

// The bits of the channels whose active flag is set.
inline uint8_t ActiveChannelBitsOf(const EutChannels& channels)
{
    uint8_t bits = 0;
    for (size_t i = 0; i < channels.size(); ++i) {
        if (channels[i].active) bits = static_cast<uint8_t>(bits | (2u << i));
    }
    return bits;
}

}  // namespace tv82
