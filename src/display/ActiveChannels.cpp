#include "display/ActiveChannels.h"

namespace tv82 {

uint8_t ActiveChannelBitsOf(const EutChannels& channels)
{
    uint8_t bits = 0;
    for (size_t i = 0; i < channels.size(); ++i) {
        if (channels[i].active) bits = static_cast<uint8_t>(bits | (2u << i));
    }
    return bits;
}

void RecountActiveChannels(const EutChannels& channels, uint8_t& ActiveChannelBits, Surface& surface)
{
    ActiveChannelBits = ActiveChannelBitsOf(channels);
    surface.setEnabled("Label4", ActiveChannelBits != 0);
}

}  // namespace tv82
