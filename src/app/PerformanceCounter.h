// The check of the performance counter made at program start: its frequency gives
// the counts per millisecond that the run timing scales by, or, when the counter is
// unusable, the message the operator is shown instead.
#pragma once

#include <cstdint>
#include <string>

namespace tv82 {

struct PerformanceScale {
    bool usable = false;
    uint32_t countsPerMillisecond = 0;  // 0 when not usable: the run timing has no scale
    std::string errorMessage;           // empty when usable
};

PerformanceScale CheckPerformanceCounter(uint64_t countsPerSecond);

}  // namespace tv82
