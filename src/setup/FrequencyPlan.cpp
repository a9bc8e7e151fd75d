/*
 * Works out sweep frequencies and level staircases one value at a time, then derives point counts
 * and durations. The sequence functions repeat a single-step function until it reports the last
 * value or the cap is reached, and PlannedPoints counts their results. The time estimate has its
 * own loop in unrounded doubles.
 */
#include "setup/FrequencyPlan.h"

#include <algorithm>
#include <limits>

namespace tv82 {

SweepStep StepFrequency(float currentMHz, float lastMHz, float stepPercent)
{
    double current = currentMHz;
    auto next = static_cast<float>(current + current * stepPercent / 100.0);
    if (next > lastMHz) return {lastMHz, true};
    return {next, false};
}

// Example: 80 to 100 MHz at 10 % gives 80, 88, 96.8 and then 100 in place of 106.48. With a step
// of 0 the end is never passed, and maxPoints stops the loop.
std::vector<float> SweepFrequencies(float firstMHz, float lastMHz, float stepPercent, int maxPoints)
{
    std::vector<float> points;
    if (maxPoints < 1) return points;
    points.push_back(firstMHz);
    SweepStep step{firstMHz, false};
    while (!step.lastPoint && static_cast<int>(points.size()) < maxPoints) {
        step = StepFrequency(step.frequencyMHz, lastMHz, stepPercent);
        points.push_back(step.frequencyMHz);
    }
    return points;
}

LevelStep AutoIncreaseLevel(float startVolts, float stepVolts, float endVolts, int step)
{
    // Computed from the start level each time, so rounding errors do not add up over the steps.
    auto level = static_cast<float>(static_cast<double>(startVolts) + step * static_cast<double>(stepVolts));
    // The small tolerance lets a level that rounding left just short of the end count as the end,
    // instead of adding a near-duplicate level.
    if (level > 0.99999 * endVolts) return {endVolts, true};
    return {level, false};
}

std::vector<float> AutoIncreaseLevels(float startVolts, float stepVolts, float endVolts, int maxLevels)
{
    std::vector<float> levels;
    if (maxLevels < 1) return levels;
    levels.push_back(startVolts);
    for (int step = 1; static_cast<int>(levels.size()) < maxLevels; ++step) {
        LevelStep next = AutoIncreaseLevel(startVolts, stepVolts, endVolts, step);
        levels.push_back(next.levelVolts);
        if (next.lastLevel) break;
    }
    return levels;
}

int PlannedPoints(const TestSetup& setup, int maxPoints)
{
    switch (setup.testmode) {
        case testmode::Standard:
            return static_cast<int>(
                SweepFrequencies(setup.startfreq, setup.endfreq, setup.stepsize, maxPoints).size());
        case testmode::Custom:
            return static_cast<int>(
                SweepFrequencies(setup.customstart, setup.customend, setup.customstepsize, maxPoints).size());
        case testmode::Single:
            if (!setup.autoincrease) return 0;
            return static_cast<int>(
                AutoIncreaseLevels(setup.startlevel, setup.steplevel, setup.endlevel, maxPoints).size());
        default:
            return 0;
    }
}

int32_t EstimatePointCount(float firstMHz, float lastMHz, float stepPercent)
{
    double f = firstMHz;
    int32_t n = 1;
    // Counts at least 2. The negated comparison also keeps a NaN looping until the cap ends it at
    // 1001.
    do {
        f = f + f * stepPercent / 100.0;
        ++n;
    } while (!(f > lastMHz) && n <= 1000);
    return n;
}

int32_t EstimateSweepSeconds(float firstMHz, float lastMHz, float stepPercent, int32_t dwellSeconds)
{
    // Example: 3 s dwell and 4 points give 13 × 4 + 15 = 67 s. The 64-bit product cannot overflow
    // before the clamp.
    int64_t seconds =
        (static_cast<int64_t>(dwellSeconds) + 10) * EstimatePointCount(firstMHz, lastMHz, stepPercent) + 15;
    return static_cast<int32_t>(std::clamp<int64_t>(seconds, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace tv82
