/*
 * Derives the active bits again and makes the caption's enabled state follow them.
 */
#include "display/ActiveChannels.h"

namespace tv82 {

void RecountActiveChannels(const EutChannels& channels, uint8_t& ActiveChannelBits, Surface& surface)
{
    ActiveChannelBits = ActiveChannelBitsOf(channels);
    surface.setEnabled("Label4", ActiveChannelBits != 0);
}

}  // namespace tv82
