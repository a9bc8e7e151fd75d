/*
 * Accepts a counter frequency only if it is nonzero and fits in 32 bits; otherwise the message
 * carries both halves.
 */
#include "app/PerformanceCounter.h"

namespace tv82 {

PerformanceScale CheckPerformanceCounter(uint64_t countsPerSecond)
{
    PerformanceScale scale;
    const uint32_t high = static_cast<uint32_t>(countsPerSecond >> 32);
    const uint32_t low = static_cast<uint32_t>(countsPerSecond & 0xFFFFFFFFu);
    if (countsPerSecond == 0 || high != 0) {
        scale.errorMessage = "Frequency System Error: " + std::to_string(high) + " " + std::to_string(low);
        return scale;
    }
    scale.usable = true;
    // Rounds to nearest, an exact half going down: 3579545 gives 3580, 1500 gives 1.
    scale.countsPerMillisecond = low / 1000 + (low % 1000 > 500 ? 1 : 0);
    return scale;
}

}  // namespace tv82
