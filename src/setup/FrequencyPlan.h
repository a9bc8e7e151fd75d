// The frequency plan of a sweep and the level plan of an automatic level increase,
// as pure functions, plus the point count behind the test-time estimate.
//
// Frequencies and levels are held as 32-bit reals: each new value is computed from
// the held ones in double precision and rounded once to float when it is stored, so
// the sequences below are exactly the values a run holds point by point.
#pragma once

#include <cstdint>
#include <vector>

#include "records/TestSetup.h"

namespace tv82 {

struct SweepStep {
    float frequencyMHz = 0;
    bool lastPoint = false;
};

// One step of a sweep: current + current × step / 100, pulled back to the last frequency
// (and then the last point) when it passes it. A step that lands exactly on the last
// frequency is not the last point: the step after it is pulled back to it again.
SweepStep StepFrequency(float currentMHz, float lastMHz, float stepPercent);

// The frequencies a Standard or Custom pre-scan visits: the first frequency, then one
// step after another up to and including the last point; at most maxPoints of them.
std::vector<float> SweepFrequencies(float firstMHz, float lastMHz, float stepPercent, int maxPoints);

struct LevelStep {
    float levelVolts = 0;
    bool lastLevel = false;
};

// Level number `step` (1, 2, ...) after the start level of an automatic increase:
// start + step × stepVolts, replaced by the end level (and then the last) once it is
// above 0.99999 × end. Level 0 is the start level itself.
LevelStep AutoIncreaseLevel(float startVolts, float stepVolts, float endVolts, int step);

// The whole sequence of levels, start level first; at most maxLevels of them.
std::vector<float> AutoIncreaseLevels(float startVolts, float stepVolts, float endVolts, int maxLevels);

// The points a run of the setup's mode visits, at most maxPoints: a Standard sweep's
// frequencies, a Custom sweep's between the first and last frequency its validation
// found, a Single staircase's levels; 0 for a Single run without a staircase, which
// goes on until the operator stops it.
int PlannedPoints(const TestSetup& setup, int maxPoints);

// The points the time estimate costs: the first frequency and every step (in double
// precision) up to and including the first one past the last frequency; 1..1001.
int32_t EstimatePointCount(float firstMHz, float lastMHz, float stepPercent);

// Whole seconds of a sweep: every point costs its dwell plus 10 s, and the test 15 s more.
// Saturates at the largest 32-bit value.
int32_t EstimateSweepSeconds(float firstMHz, float lastMHz, float stepPercent, int32_t dwellSeconds);

}  // namespace tv82
