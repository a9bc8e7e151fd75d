// Bringing one test point to its level: the set level from the target line, the
// set-point and fixed-drive frames, and the zero-output frame that leaves no stimulus.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "records/TestSetup.h"
#include "setup/TargetLine.h"

namespace tv82 {

class Core;

// A frequency in MHz with three decimals, at least five characters wide (100.000, 0.150).
std::string FrequencyFixed3(float frequencyMHz);

// TargetLevelOn for the current target line, also shown in the "Target" field.
double TargetLevel(Core& core, float frequencyMHz);

// Closed-loop set point, fixed drive, and the zero-output frame (a value of 0 also
// gives the zero-output frame).
void SendSetPoint(Core& core, uint16_t setPoint);
void SendFixedDrive(Core& core, uint16_t drive);
void SendZeroOutput(Core& core);

}  // namespace tv82
