// A core on test doubles for the setup panel tests, with helpers to type into fields.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Core.h"
#include "support/FakeClock.h"
#include "support/FakePump.h"
#include "support/NoDeviceAdapter.h"
#include "support/ScriptedOperator.h"

namespace tv82::test {

class SetupFixture : public ::testing::Test {
protected:
    NoDeviceAdapter adapter;
    FakeClock clock;
    FakePump pump{clock};
    ScriptedOperator op;
    Surface surface;
    Core core{adapter, clock, pump, op, surface};
    TestSetup& setup = core.setup;
    SetupPanel& panel = core.setupPanel;

    // A setup as the settings file might leave it, shown in the fields.
    void SetUp() override
    {
        // A calibrated system, as after start-up: level validations convert to set points.
        core.calibration.calibrationFrequencies = {0, 0.09f, 10, 100, 200, 400};
        core.calibration.rows[1] = {0.0f, {0, 1000, 1000, 1000, 1000, 1000}};
        core.calibration.rows[2] = {30.0f, {0, 30000, 30000, 30000, 30000, 30000}};
        core.calibration.rowCount = 2;
        setup.startfreq = 50;
        setup.endfreq = 100;
        setup.stepsize = 5;
        setup.setpoint = 5;
        setup.stddwelltime = 5;
        setup.customstepsize = 5;
        setup.customdwelltime = 5;
        setup.Currentfreq = 100;
        setup.singlelevel = 5;
        setup.startlevel = 1;
        setup.endlevel = 3;
        setup.steplevel = 1;
        setup.singledwelltime = 5;
        panel.ShowSetup();
        op.clear();
    }

    void type(const std::string& control, const std::string& text) { surface.setText(control, text); }
    void cell(int column, int row, const std::string& text)
    {
        surface.setCell("StringGrid1", column, row, text);
    }
    std::vector<std::string> warnings() const { return op.texts("warning"); }
};

}  // namespace tv82::test
