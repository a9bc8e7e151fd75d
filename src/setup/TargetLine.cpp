/*
 * Finds the breakpoints around a frequency and interpolates the level between them.
 */
#include "setup/TargetLine.h"

#include <cmath>

namespace tv82 {

double LogInterpolate(double y2, double y1, double x, double x2, double x1)
{
    if (x2 == 0 || x1 == 0 || x == 0 || x2 == x1) return 0;
    return y1 + (y2 - y1) * std::log(x / x1) / std::log(x2 / x1);
}

double TargetLevelOn(std::span<const CustomPoint> targetline, float frequencyMHz)
{
    const double threshold = 0.9999 * static_cast<double>(frequencyMHz);
    // Above the last breakpoint of a partly filled line the search runs on to entry 30, whose
    // frequency of 0 makes the interpolation return 0.
    size_t k = 1;
    while (k < TargetLineSearchEntries && targetline[k].frequency < threshold) ++k;
    if (k == 1) return targetline[1].level;
    return LogInterpolate(targetline[k].level, targetline[k - 1].level, frequencyMHz, targetline[k].frequency,
                          targetline[k - 1].frequency);
}

}  // namespace tv82
