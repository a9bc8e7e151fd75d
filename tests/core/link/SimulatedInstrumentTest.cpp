// The program's link, command set and reply decoding against the simulated instrument on
// the fake clock: what the simulator sends must make sense once the program decodes it.
#include <gtest/gtest.h>

#include "app/CalibrationOfCore.h"
#include "app/Core.h"
#include "calibration/CalibrationConversions.h"
#include "support/FakeClock.h"
#include "support/FakePump.h"
#include "support/ScriptedOperator.h"
#include "support/SimulatedAdapter.h"

namespace tv82::test {
namespace {

class SimulatedInstrumentTest : public ::testing::Test {
protected:
    SimulatedInstrumentTest()
    {
        const int32_t handle = adapter.OpenDeviceInstance("UsbI2cIo", 0);
        EXPECT_GT(handle, 0);
        core.session.instrumentHandle = handle;
        core.link.instrumentPresent = true;
    }

    // Output on, the frequency, the calibrated set point for the level; then the status
    // is polled until the instrument has levelled.
    void levelAt(float volts, float frequencyMHz)
    {
        core.commands.SetOutputControl(true);
        core.commands.SetFrequency(frequencyMHz);
        core.commands.SetLevelControl(0, 0, LevelToSetpoint(core, 0, volts, frequencyMHz));
        core.run.levelling = true;
        for (int i = 0; i < 20 && core.run.levelling; ++i) core.replies.PollStatus();
    }

    FakeClock clock;
    FakePump pump{clock};
    ScriptedOperator op;
    Surface surface;
    SimulatedAdapter adapter{clock};
    Core core{adapter, clock, pump, op, surface};
};

TEST_F(SimulatedInstrumentTest, CalibrationFromTheInstrumentLevelsToTheWantedStress)
{
    ASSERT_TRUE(core.commands.RequestCalibrationData());
    const CalibrationTable& table = core.calibration;
    EXPECT_NEAR(table.calibrationFrequencies[1], 0.09f, 1e-3f);
    EXPECT_NEAR(table.calibrationFrequencies[5], 400.0f, 1e-3f);
    EXPECT_EQ(table.rowCount, 12);

    for (float frequencyMHz : {0.15f, 5.0f, 50.0f, 150.0f}) {
        for (float volts : {3.0f, 10.0f, 18.0f}) {
            levelAt(volts, frequencyMHz);
            EXPECT_FALSE(core.run.levelling);
            EXPECT_NEAR(adapter.model().stressVolts(), volts, volts * 0.03) << frequencyMHz << " MHz";
        }
    }
    EXPECT_TRUE(op.shown.empty());
}

TEST_F(SimulatedInstrumentTest, MeasurementShowsTheEutFailingOnlyInItsBand)
{
    ASSERT_TRUE(core.commands.RequestCalibrationData());
    levelAt(10.0f, 50.0f);
    ASSERT_TRUE(core.replies.RequestAnalogueValues());
    for (float volts : core.status.channelReadings) {
        EXPECT_GT(volts, 2.0f);
        EXPECT_LT(volts, 3.0f);
    }
    levelAt(10.0f, 25.0f);
    ASSERT_TRUE(core.replies.RequestAnalogueValues());
    EXPECT_GT(core.status.channelReadings[1], 3.0f);
}

}  // namespace
}  // namespace tv82::test
