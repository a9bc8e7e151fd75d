/*
 * Wraps the level command: a closed-loop set point travels in the third argument and a fixed drive
 * in the first, with the others zero, so one frame never carries both. TargetLevel refreshes its
 * display field as it computes.
 */
#include "run/Levelling.h"

#include <cmath>

#include "app/Core.h"
#include "run/RunControls.h"
#include "text/SetupText.h"

namespace tv82 {

std::string FrequencyFixed3(float frequencyMHz)
{
    return FixedPointText(frequencyMHz, 5, 3);
}

double TargetLevel(Core& core, float frequencyMHz)
{
    double level = TargetLevelOn(core.targetline, frequencyMHz);
    core.surface.setText(runcontrol::TargetVolts, FixedPointText(level, 1, 2));
    return level;
}

void SendSetPoint(Core& core, uint16_t setPoint)
{
    core.commands.SetLevelControl(0, 0, setPoint);
}

void SendFixedDrive(Core& core, uint16_t drive)
{
    core.commands.SetLevelControl(drive, 0, 0);
}

void SendZeroOutput(Core& core)
{
    core.commands.SetLevelControl(0, 0, 0);
}

}  // namespace tv82
