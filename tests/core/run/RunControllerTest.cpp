/*
 * Checks how a run is ended, stopped, held and cleared, mostly by calling the controller's methods
 * directly instead of running a sweep. BeginRun opens a run and the first EndRun after it closes
 * it: the output is switched off, the reason is kept and the operator is told. Fields are given
 * values beforehand that differ from the expected ones, so that a check can't pass on a default.
 * Only the last test carries whole runs through, to watch the callbacks around them.
 */
#include <gtest/gtest.h>

#include "RunBench.h"
#include "run/RunControls.h"
#include "run/StatusControls.h"

namespace tv82 {
namespace {

using test::RunBench;
using test::SafeEndFrames;

TEST(RunController, EndRunSwitchesOffThenShowsTheReason)
{
    // Most reasons open a box, turn the panel lime and disable the stop button. Reasons 2 and 8
    // differ in all three: no box, a red panel, and a stop button that stays enabled.
    struct Case {
        uint32_t reason;
        std::string box;    // empty: no box
        std::string panel;  // the status panel's text
        uint32_t panelColour;
        bool stopEnabled;
    } cases[] = {
        {0, "The Run has Ended. ", "The Run has Ended. ", colour::Lime, false},
        {1, "The Run has been Stopped by User. ", "The Run has been Stopped by User. ", colour::Lime, false},
        {4, "Unfortunately, the Run has Ended on EUT Failure.",
         "Unfortunately, the Run has Ended on EUT Failure.", colour::Lime, false},
        {6, "The Pre-Scan has Ended on Failure to Reach Setpoint.",
         "The Pre-Scan has Ended on Failure to Reach Setpoint.", colour::Lime, false},
        {7, "The Run has Ended. (Maximum Results Allowed).", "The Run has Ended. (Maximum Results Allowed).",
         colour::Lime, false},
        {10, "The Pre-Scan has Ended", "The Pre-Scan has Ended", colour::Lime, false},
        {2, "", "PA STATUS ERROR. Run Stopped. ", colour::Red, true},
        {8, "", "The Run has Ended. (Invalid Conditions).", colour::Red, true},
    };
    for (const auto& c : cases) {
        // A new bench for each case keeps the beep count, the boxes and the recorded reason of one
        // case out of the next.
        RunBench bench;
        bench.Connect();
        bench.core.setup.prescanmode = testmode::Standard;
        // One entry, together with the levelling taken from the setup, stands for a finished
        // pre-scan of the same mode, as a conventional test needs one to start from.
        bench.core.preScan.preScanCount = 1;
        TakeLevellingFromSetup(bench.core.setup, bench.core.preScan);
        bench.core.runs.BeginRun();
        bench.core.run.runActive = true;
        bench.surface.setEnabled("Button16", true);
        bench.surface.setText("Button10", "RELEASE");
        bench.surface.setText(runcontrol::ActualVolts, "9.87");
        bench.core.runs.EndRun(c.reason);

        // Connect has already dropped its own frames, so an exact match also shows that BeginRun
        // sends nothing and EndRun nothing more than these.
        EXPECT_EQ(bench.Sent(), SafeEndFrames) << c.reason;
        EXPECT_EQ(bench.op.texts("confirmOk"),
                  c.box.empty() ? std::vector<std::string>{} : std::vector{c.box})
            << c.reason;
        EXPECT_EQ(bench.surface.text(control::ErrorText), c.panel) << c.reason;
        EXPECT_EQ(bench.surface.colour(control::ErrorPanel), c.panelColour) << c.reason;
        EXPECT_EQ(bench.surface.enabled("Button16"), c.stopEnabled) << c.reason;
        EXPECT_EQ(bench.core.run.endReason, c.reason);
        EXPECT_TRUE(bench.core.run.stopRequested);
        EXPECT_FALSE(bench.core.run.runActive);
        EXPECT_EQ(bench.surface.text("Button10"), "DWELL");
        EXPECT_EQ(bench.surface.text("Button2"), "PRE-SCAN");
        EXPECT_EQ(bench.surface.text(runcontrol::ActualVolts), "0.0");
        EXPECT_EQ(bench.surface.text(runcontrol::TargetVolts), "0.0");
        EXPECT_TRUE(bench.surface.enabled("Button2"));
        EXPECT_TRUE(bench.surface.enabled("Button15"));
        EXPECT_EQ(bench.beeps, 1);
    }
}

TEST(RunController, EndingTheSameRunAgainSwitchesOffAgainButShowsNothingMore)
{
    RunBench bench;
    bench.Connect();
    bench.core.runs.BeginRun();
    bench.core.runs.EndRun(endreason::StoppedByUser);
    bench.Sent();
    // There is no BeginRun between the two ends. The output is switched off once more to be sure
    // of it, but the first reason stands and there is no second box or beep.
    bench.core.runs.EndRun(endreason::Ended);

    EXPECT_EQ(bench.Sent(), SafeEndFrames);
    EXPECT_EQ(bench.op.texts("confirmOk"), std::vector<std::string>{"The Run has been Stopped by User. "});
    EXPECT_EQ(bench.core.run.endReason, endreason::StoppedByUser);
    EXPECT_EQ(bench.beeps, 1);

    // A new BeginRun makes the next end count again, so a second box appears.
    bench.core.runs.BeginRun();
    bench.core.runs.EndRun(endreason::Ended);
    EXPECT_EQ(bench.op.texts("confirmOk").size(), 2u);
}

TEST(RunController, StopAndDwell)
{
    RunBench bench;
    bench.Connect();
    Core& core = bench.core;
    core.setup.prescanmode = testmode::Standard;
    core.preScan.preScanCount = 1;
    TakeLevellingFromSetup(core.setup, core.preScan);
    bench.surface.setEnabled("Button16", true);
    bench.surface.setEnabled(control::StressLevelBox, false);
    // The state is set directly, without a run behind it. Its number is shown in the diagnostics:
    // 7 for Dwelling here and 9 for Ending after the stop.
    core.runs.SetRunState(RunState::Dwelling);
    EXPECT_EQ(bench.surface.text(runcontrol::DiagnosticsPhase), "7");

    // The stop button sets the request, the reason and the Ending state at once, and gives the
    // setup controls back without waiting for the run to finish.
    core.runs.Button16Click();
    EXPECT_TRUE(core.run.stopRequested);
    EXPECT_EQ(core.run.endReason, endreason::StoppedByUser);
    EXPECT_EQ(core.run.runState, RunState::Ending);
    EXPECT_EQ(bench.surface.text(runcontrol::DiagnosticsPhase), "9");
    EXPECT_TRUE(bench.surface.enabled(control::StressLevelBox));
    EXPECT_FALSE(bench.surface.enabled("Button16"));
    EXPECT_TRUE(bench.surface.enabled("Button15"));

    // Each click turns the hold over, and the caption names what the next click will do: RELEASE
    // while held, DWELL otherwise.
    core.runs.Button10Click();
    EXPECT_TRUE(core.run.dwellHold);
    EXPECT_EQ(bench.surface.text("Button10"), "RELEASE");
    core.runs.Button10Click();
    EXPECT_FALSE(core.run.dwellHold);
    EXPECT_EQ(bench.surface.text("Button10"), "DWELL");
}

TEST(RunController, ClearingResultsAndThePreScan)
{
    RunBench bench;
    Core& core = bench.core;
    // Indexes 0 and 2000 are the two ends of the table, so a clear that starts at 1 or stops one
    // short would be caught.
    core.SweepResults[0].frequencyMHz = 1;
    core.SweepResults[2000].eutFault = 1;
    core.SingleResults[5].recordedLevelVolts = 3;
    core.trackers.runningMax[2] = 7;
    core.monitor.PeakHighMark[1] = 99;
    bench.surface.setText(runcontrol::FileName, "File : a.RF");
    core.runs.ClearResults();
    EXPECT_EQ(core.SweepResults[0].frequencyMHz, 0.0f);
    EXPECT_EQ(core.SweepResults[2000].eutFault, 0);
    EXPECT_EQ(core.SingleResults[5].recordedLevelVolts, 0.0f);
    EXPECT_EQ(core.trackers.runningMax[2], 0.0f);
    // The minimum goes back to 11 and not to 0, since no reading could ever fall below 0 to
    // replace it.
    EXPECT_EQ(core.trackers.runningMin[2], 11.0f);
    EXPECT_EQ(core.monitor.PeakHighMark[1], 99);  // the peak marks are not the results'
    EXPECT_EQ(bench.surface.text(runcontrol::TotalTime), "00:00");
    EXPECT_EQ(bench.surface.text(runcontrol::FileName), "");

    core.preScan[3] = {12.0f, 400};
    core.preScan.preScanCount = 3;
    core.setup.prescanmode = testmode::Custom;
    core.SweepResults[4].eutFault = 1;
    core.SweepResults[4].faultedChannels[2] = true;
    core.SweepResults[4].frequencyMHz = 20;
    // Clearing the pre-scan also wipes the fault marks of the results but keeps their other
    // values, here the 20 MHz of record 4. With no pre-scan left, the conventional test's button
    // is disabled.
    core.runs.ClearPreScan();
    EXPECT_EQ(core.preScan.preScanCount, 0);
    EXPECT_EQ(core.preScan[3].driveValue, 0);
    EXPECT_EQ(core.SweepResults[4].eutFault, 0);
    EXPECT_FALSE(core.SweepResults[4].faultedChannels[2]);
    EXPECT_EQ(core.SweepResults[4].frequencyMHz, 20.0f);
    EXPECT_EQ(core.setup.prescanmode, 0);
    EXPECT_FALSE(bench.surface.enabled("Button15"));
}

// The window archives each run that began, once it is over with the output off; a start
// refused before its run began is no run.
TEST(RunController, EachRunThatBeganIsToldOverOnceAndARefusedStartIsNot)
{
    RunBench bench;
    bench.Connect();
    std::vector<std::string> told;
    bench.core.runs.runBegun = [&] { told.push_back("begun"); };
    bench.core.runs.runOver = [&](bool preScan) {
        // The output is asked about inside the callback, so the text shows its state at the moment
        // the run is told over, not after the test.
        told.push_back(std::string(preScan ? "pre-scan" : "test") + " over, output " +
                       (bench.core.link.OutputMayBeOn() ? "on" : "off"));
    };
    bench.Standard("10", "11", "5", "10", "1");
    // The refusal comes before the run begins, so neither callback may fire. An "over" without its
    // "begun" would upset whoever pairs the two.
    bench.core.runs.Button1Click();  // the enhanced test without a CDN characteristic: refused
    EXPECT_EQ(told, std::vector<std::string>{});
    bench.core.runs.button2click();
    bench.core.runs.Button15Click();
    // The exact list fixes the order as well as the number: each "begun" is followed by its own
    // "over" before the next run starts.
    EXPECT_EQ(told, (std::vector<std::string>{"begun", "pre-scan over, output off", "begun", "test over, output off"}));
}

}  // namespace
}  // namespace tv82
