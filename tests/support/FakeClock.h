// A clock that stands still until a test (or the fake pump) moves it.
#pragma once

#include <cstdint>

#include "ports/Clock.h"

namespace tv82::test {

class FakeClock final : public Clock {
public:
    int64_t monotonicNanoseconds() const override { return nowNs_; }
    uint64_t performanceFrequency() const override { return frequency_; }
    uint64_t performanceCounter() const override { return static_cast<uint64_t>(nowNs_) + counterOffset_; }
    LocalDateTime localNow() const override { return local_; }

    void advanceNs(int64_t ns) { nowNs_ += ns; }
    void advanceMs(double ms) { nowNs_ += static_cast<int64_t>(ms * 1e6); }
    void setNs(int64_t ns) { nowNs_ = ns; }
    void setPerformanceFrequency(uint64_t countsPerSecond) { frequency_ = countsPerSecond; }
    // Shifts the performance counter against the monotonic clock (to reach wrap cases).
    void setCounterOffset(uint64_t offset) { counterOffset_ = offset; }
    void setLocal(const LocalDateTime& local) { local_ = local; }

private:
    int64_t nowNs_ = 1'000'000'000;
    uint64_t frequency_ = 1'000'000'000ULL;
    uint64_t counterOffset_ = 0;
    LocalDateTime local_{2014, 3, 5, 9, 7, 0};
};

}  // namespace tv82::test
