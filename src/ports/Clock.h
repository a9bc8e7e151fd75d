// Time as the program sees it: a monotonic clock (clock changes and run ticks),
// the performance counter derived from it, and the local calendar time.
#pragma once

#include <cstdint>

namespace tv82 {

struct LocalDateTime {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Nanoseconds since an arbitrary fixed origin; never goes backwards.
    virtual int64_t monotonicNanoseconds() const = 0;
    // Counts per second of the performance counter; 0 means no usable counter.
    virtual uint64_t performanceFrequency() const = 0;
    virtual uint64_t performanceCounter() const = 0;
    virtual LocalDateTime localNow() const = 0;
};

// The real clock: std::chrono::steady_clock in nanoseconds, and the system's local time.
class SystemClock final : public Clock {
public:
    int64_t monotonicNanoseconds() const override;
    uint64_t performanceFrequency() const override;
    uint64_t performanceCounter() const override;
    LocalDateTime localNow() const override;
};

}  // namespace tv82
