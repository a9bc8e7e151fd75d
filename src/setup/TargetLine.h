// The level a sweep holds at a frequency, from the breakpoints of its target line: the
// setup panel writes the line, the pre-scan check, the runs and the reports read it.
#pragma once

#include <span>

#include "records/TestSetup.h"

namespace tv82 {

// y1 + (y2 - y1) * ln(x / x1) / ln(x2 / x1); 0 when x2, x1 or x is 0, or x2 = x1.
double LogInterpolate(double y2, double y1, double x, double x2, double x1);

inline constexpr int TargetLineSearchEntries = 30;

// The set level at a frequency from target-line entries 1..30 (entry 0 unused): the
// first entry at or above 0.9999 of the frequency, interpolated against its lower
// neighbour on a log-frequency scale; entry 1's level below the first entry.
double TargetLevelOn(std::span<const CustomPoint> targetline, float frequencyMHz);

}  // namespace tv82
