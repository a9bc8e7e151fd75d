// A Standard sweep from 10 MHz in 1 % steps at one level, its pre-scan values in place
// as after "Open Pre-Scans": what the run measurements test over.
#pragma once

#include <cstdint>

#include "app/Core.h"

namespace tv82::bench {

inline void LoadStandardPreScan(Core& core, int points, int dwellSeconds, float levelVolts)
{
    float frequency = 10.0f;
    for (int i = 1; i <= points; ++i) {
        core.preScan[i] = {frequency, 950};
        frequency *= 1.01f;
    }
    core.preScan.preScanCount = static_cast<uint16_t>(points);
    core.setup.testmode = testmode::Standard;
    core.setup.prescanmode = testmode::Standard;
    core.setup.startfreq = core.preScan[1].frequencyMHz;
    core.setup.endfreq = core.preScan[points].frequencyMHz;
    core.setup.stepsize = 1.0f;
    core.setup.setpoint = levelVolts;
    core.setup.stddwelltime = dwellSeconds;
    core.targetline[1] = {core.setup.startfreq, levelVolts};
    core.targetline[2] = {core.setup.endfreq, levelVolts};
}

}  // namespace tv82::bench
