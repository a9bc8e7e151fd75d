// The program's core made ready for a measurement as an operator's session would leave
// it: the instrument found, a sweep typed into the Standard panel, or pre-scan values
// opened from a file.
#pragma once

#include <cstdint>
#include <string>

#include "app/Core.h"
#include "run/RunControls.h"

namespace tv82::bench {

// As after the start sequence: the instrument open and the link up, the continuous
// monitor off (its ticks would be measured too).
inline void ConnectAsAfterStart(Core& core)
{
    core.session.instrumentHandle = core.adapter.OpenDeviceInstance("UsbI2cIo", 0);
    core.adapter.ConfigIoPorts(static_cast<uint32_t>(core.session.instrumentHandle), 0xF00FC);
    core.link.instrumentPresent = true;
    core.session.startupDone = true;
    core.surface.setEnabled(runcontrol::MonitorTimer, false);
}

// A Standard sweep typed into its panel and checked, as before pressing PRE-SCAN.
inline void TypeStandardSweep(Core& core, const std::string& fromMHz, const std::string& toMHz,
                              const std::string& stepPercent, const std::string& levelVolts,
                              const std::string& dwellSeconds)
{
    core.setup.testmode = testmode::Standard;
    core.surface.setText("Edit2", fromMHz);
    core.surface.setText("Edit4", toMHz);
    core.surface.setText("Stepedit", stepPercent);
    core.surface.setText("Edit5", levelVolts);
    core.surface.setText("Edit7", dwellSeconds);
    core.setupPanel.ValidateStandard();
}

// A Standard sweep from 10 MHz in 1 % steps at one level, its pre-scan values in place
// as after "Open Pre-Scans".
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
    TakeLevellingFromSetup(core.setup, core.preScan);
}

}  // namespace tv82::bench
