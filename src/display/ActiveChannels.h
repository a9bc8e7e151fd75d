// The channel-active bits of the EUT monitor: one bit per active channel (A 2, B 4,
// C 8, D 16), kept in the settings file under "activeaux".
#pragma once

#include <cstdint>

#include "ports/Surface.h"
#include "records/EutChannels.h"

namespace tv82 {

inline constexpr uint8_t DefaultActiveChannelBits = 30;  // all four channels

// The bits of the channels whose active flag is set.
uint8_t ActiveChannelBitsOf(const EutChannels& channels);

// Rebuilds the bits from the four active flags and enables the EUT caption (Label4)
// while at least one channel is active.
void RecountActiveChannels(const EutChannels& channels, uint8_t& ActiveChannelBits, Surface& surface);

}  // namespace tv82
