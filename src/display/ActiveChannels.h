// The EUT caption follows the channel-active bits (records/EutChannels.h).
#pragma once

#include <cstdint>

#include "ports/Surface.h"
#include "records/EutChannels.h"

namespace tv82 {

// Rebuilds the bits from the four active flags and enables the EUT caption (Label4)
// while at least one channel is active.
void RecountActiveChannels(const EutChannels& channels, uint8_t& ActiveChannelBits, Surface& surface);

}  // namespace tv82
