// Bringing one test point to its level: the set level from the target line, the
// set-point and fixed-drive frames, and the zero-output frame that leaves no stimulus.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "records/TestSetup.h"

namespace tv82 {

class Core;

// A frequency in MHz with three decimals, at least five characters wide (100.000, 0.150).
std::string FrequencyFixed3(float frequencyMHz);

// y1 + (y2 - y1) * ln(x / x1) / ln(x2 / x1); 0 when x2, x1 or x is 0, or x2 = x1.
double LogInterpolate(double y2, double y1, double x, double x2, double x1);

inline constexpr int TargetLineSearchEntries = 30;

// The set level at a frequency from target-line entries 1..30 (entry 0 unused): the
// first entry at or above 0.9999 of the frequency, interpolated against its lower
// neighbour on a log-frequency scale; entry 1's level below the first entry.
double TargetLevelOn(std::span<const CustomPoint> targetline, float frequencyMHz);

// TargetLevelOn for the current target line, also shown in the "Target" field.
double TargetLevel(Core& core, float frequencyMHz);

// Closed-loop set point, fixed drive, and the zero-output frame (a value of 0 also
// gives the zero-output frame).
void SendSetPoint(Core& core, uint16_t setPoint);
void SendFixedDrive(Core& core, uint16_t drive);
void SendZeroOutput(Core& core);

}  // namespace tv82
