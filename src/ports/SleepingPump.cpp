#include "ports/SleepingPump.h"

#include <chrono>
#include <thread>

namespace tv82 {

void SleepingPump::waitUntil(int64_t deadlineNs, bool /*pumpMessages*/)
{
    // The deadline is on the port's clock, which need not be the steady clock's epoch.
    for (int64_t now = clock_.monotonicNanoseconds(); now < deadlineNs; now = clock_.monotonicNanoseconds())
        std::this_thread::sleep_for(std::chrono::nanoseconds(deadlineNs - now));
}

}  // namespace tv82
