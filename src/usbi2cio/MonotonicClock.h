// Time for the simulator: a function returning monotonic nanoseconds. The library uses
// the steady clock; tests hand in their fake clock.
#pragma once

#include <cstdint>
#include <functional>

namespace usbi2cio {

using MonotonicClock = std::function<int64_t()>;

MonotonicClock SteadyClock();

}  // namespace usbi2cio
