// The setup panel on its own records: giving up the pre-scan goes through the hook its
// owner sets, and a hook nobody set fails loudly instead of keeping the pre-scan.
#include <gtest/gtest.h>

#include <functional>

#include "calibration/CalibrationConversions.h"
#include "ports/Surface.h"
#include "setup/SetupPanel.h"
#include "support/ScriptedOperator.h"

namespace tv82::test {
namespace {

class SetupPanelHook : public ::testing::Test {
protected:
    TestSetup setup;
    TargetLine targetline{};
    PreScanTable preScan;
    RunFlags run;
    SetupLimits limits{DefaultMinFrequencyMHz, MaxLevelVolts};
    CalibrationTable calibration;
    ScriptedOperator op;
    Surface surface;
    CalibrationConversions conversions{calibration, limits, op};
    SetupPanel panel{setup, targetline, preScan, run, limits, conversions, surface, op};

    void SetUp() override
    {
        setup.testtype = testtype::Conventional;
        setup.prescanmode = testmode::Standard;
    }
};

TEST_F(SetupPanelHook, TheOperatorsAnswerDecidesWhetherThePreScanIsCleared)
{
    int cleared = 0;
    panel.clearPreScan = [&cleared] { ++cleared; };
    op.answers = {false, true};
    panel.Edit2Enter();
    EXPECT_EQ(cleared, 0);
    panel.Edit2Enter();
    EXPECT_EQ(cleared, 1);
}

TEST_F(SetupPanelHook, AConfirmedChangeWithNoHookSetIsAnErrorNotASilentKeep)
{
    op.answers = {true};
    EXPECT_THROW(panel.Edit2Enter(), std::bad_function_call);
}

}  // namespace
}  // namespace tv82::test
