// The 55 ms tick clock that runs, dwells and time-outs count in.
#pragma once

#include <cstdint>

namespace tv82 {

inline constexpr int32_t TickMilliseconds = 55;
inline constexpr int32_t TicksPerSecond = 18;
// 2^31 / 55 rounded down: the tick clock runs 0 .. TickWrap, then starts again at 0.
inline constexpr int32_t TickWrap = 39045157;

// The longest dwell the dwell timer can count, in whole seconds (about 25 days).
inline constexpr int32_t LongestDwellSeconds = TickWrap / TicksPerSecond;

}  // namespace tv82
