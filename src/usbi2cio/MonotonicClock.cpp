// The real time source of the simulator.
#include "usbi2cio/MonotonicClock.h"

#include <chrono>

namespace usbi2cio {

MonotonicClock SteadyClock()
{
    return [] {
        return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
    };
}

}  // namespace usbi2cio
