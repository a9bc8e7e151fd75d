/*
 * Derives the performance counter from the steady clock's nanoseconds, which is why its frequency
 * is fixed at one billion: 1,500,000 counts are 1.5 ms.
 */
#include "ports/Clock.h"

#include <chrono>
#include <ctime>

namespace tv82 {

int64_t SystemClock::monotonicNanoseconds() const
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

uint64_t SystemClock::performanceFrequency() const { return 1'000'000'000ULL; }

uint64_t SystemClock::performanceCounter() const
{
    return static_cast<uint64_t>(monotonicNanoseconds());
}

LocalDateTime SystemClock::localNow() const
{
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return LocalDateTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                         parts.tm_hour, parts.tm_min, parts.tm_sec};
}

}  // namespace tv82
