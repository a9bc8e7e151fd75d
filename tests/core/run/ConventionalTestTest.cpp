/*
 * Drives whole conventional tests through the run buttons, against the simulated instrument on a
 * fake clock. A run replays pre-scan values, so each test first makes them with a pre-scan or
 * writes them by hand, and then calls Button15Click. That call returns only when the run has
 * ended; whatever has to happen in the middle is planted beforehand as a hook on a run state or a
 * condition. Afterwards the tests read the messages, the result records, the controls and the
 * frames that were sent.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "RunBench.h"
#include "run/EutMonitor.h"
#include "run/RunControls.h"
#include "run/StatusControls.h"
#include "usbi2cio/InstrumentModel.h"

namespace tv82 {
namespace {

using test::RunBench;
using test::SafeEndFrames;

// Builds the frame that sends a fixed drive, with the 16-bit value as two hex bytes, high byte
// first: 941 is 0x03AD and gives "01,09,49,81,03,AD,00,00,00,00,04". That is 32 characters, which
// the buffer holds with room to spare.
std::string FixedDriveFrame(uint16_t drive)
{
    char text[40];
    std::snprintf(text, sizeof text, "01,09,49,81,%02X,%02X,00,00,00,00,04", drive >> 8, drive & 0xFF);
    return text;
}

// The size is compared first, because stepping back further than the start of frames would be
// undefined.
bool EndsWith(const std::vector<std::string>& frames, const std::vector<std::string>& tail)
{
    return frames.size() >= tail.size() &&
           std::equal(tail.begin(), tail.end(), frames.end() - static_cast<long>(tail.size()));
}

TEST(ConventionalTest, RefusesPreScanValuesWithADriveThatWasNeverLevelled)
{
    RunBench bench;
    bench.Connect();
    bench.Standard("10", "11", "5", "10", "1");
    bench.core.preScan[1] = {10.0f, 941};
    // A drive of 0 marks a point that never levelled. Point 1 has a drive, so the refusal must
    // come from looking at the whole table before the start.
    bench.core.preScan[2] = {10.5f, 0};
    bench.core.preScan.preScanCount = 2;
    bench.core.setup.prescanmode = testmode::Standard;
    // No pre-scan has run here, so its mode and levelling data are put in place by hand, leaving
    // the missing drive as the reason for the refusal.
    TakeLevellingFromSetup(bench.core.setup, bench.core.preScan);
    // Sent hands over the frames since the last call. Calling it without using the result drops
    // the earlier ones, so the check below sees only what the start itself sent.
    bench.Sent();
    bench.core.runs.Button15Click();
    EXPECT_EQ(bench.op.texts("warning"),
              std::vector<std::string>{"The pre-scan values hold no drive for 10.500 MHz: the instrument did not "
                                       "level there. Run the pre-scan again."});
    EXPECT_TRUE(bench.Sent().empty());  // the output was never switched on
    EXPECT_FALSE(bench.core.run.runActive);
    EXPECT_EQ(bench.core.run.endReason, endreason::InvalidConditions);  // no pass for a test that never ran
}

TEST(ConventionalTest, ReplaysThePreScanPointByPoint)
{
    // The expected points follow from the step: 5 % from 10 MHz gives 10.5 and then 11.025, which
    // is past the end and is replaced by the end frequency, 11.
    struct Case {
        const char* name;
        std::function<void(RunBench&)> setup;
        std::vector<float> frequencies;
        std::vector<float> levels;
    } cases[] = {
        {"standard",
         [](RunBench& b) { b.Standard("10", "11", "5", "10", "1"); },
         {10.0f, 10.5f, 11.0f},
         {10.0f, 10.0f, 10.0f}},
        {"custom",
         [](RunBench& b) {
             // Steps of 29 % give 12.9 and 16.641 MHz; the next would be 21.467, so the last point
             // is the end, 20. Levels run along the logarithm of the frequency: log(1.29) / log(2)
             // = 0.367, and 5 + 0.367 * 5 = 6.837 V.
             b.Custom({{"10", "5"}, {"20", "10"}}, "29", "1");
         },
         {10.0f, 12.9f, 16.641f, 20.0f},
         {5.0f, 6.837f, 8.674f, 10.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunBench bench;
        bench.Connect();
        c.setup(bench);
        // The pre-scan comes first and modulation is chosen after it. Messages and frames are then
        // cleared, so that everything checked below belongs to the conventional test.
        bench.core.runs.button2click();
        bench.Modulation(1);
        bench.op.clear();
        bench.Sent();
        EXPECT_FALSE(bench.surface.checked(control::StressLevelBox));  // the pre-scan took it off
        bench.core.runs.Button15Click();
        EXPECT_TRUE(bench.surface.checked(control::StressLevelBox));

        const PreScanTable& preScan = bench.core.preScan;
        // Asserted, so that the loop below compares the full number of points.
        ASSERT_EQ(preScan.preScanCount, c.frequencies.size());
        for (size_t i = 0; i < c.frequencies.size(); ++i) {
            const ResultRecord& record = bench.core.SweepResults[static_cast<int>(i + 1)];
            EXPECT_FLOAT_EQ(record.frequencyMHz, c.frequencies[i]);
            EXPECT_NEAR(record.recordedLevelVolts, c.levels[i], 0.001);
        }
        // The record after the last point has no frequency, which marks the end of the results.
        EXPECT_EQ(bench.core.SweepResults[static_cast<int>(c.frequencies.size() + 1)].frequencyMHz, 0.0f);
        EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Run has Ended. "});

        auto frames = bench.Sent();
        EXPECT_EQ(frames[0], "01,03,4B,80,04");  // output on
        EXPECT_EQ(bench.Count(frames, "01,03,25,01,04"), 1);
        // The drive found by the pre-scan is sent unchanged. At least once and not exactly once,
        // because two points may share the same drive.
        for (int i = 1; i <= preScan.preScanCount; ++i)
            EXPECT_GE(bench.Count(frames, FixedDriveFrame(preScan[i].driveValue)), 1) << i;
        EXPECT_EQ(bench.Count(frames, "01,03,4A,40,04"), preScan.preScanCount);  // modulation on per dwell
        EXPECT_EQ(bench.Count(frames, "01,03,4A,80,04"), preScan.preScanCount);  // and off after it
        // The frames that leave the instrument in its safe state must be the last ones, with
        // nothing sent after them.
        EXPECT_TRUE(EndsWith(frames, SafeEndFrames));

        EXPECT_FALSE(bench.core.run.runActive);
        EXPECT_FALSE(bench.core.preScan.preScanActive);
        EXPECT_EQ(bench.core.run.runState, RunState::Idle);
        EXPECT_EQ(bench.surface.text(runcontrol::ActualVolts), "0.0");
        EXPECT_EQ(bench.surface.text(runcontrol::DwellSeconds), "0.0");
        EXPECT_FALSE(bench.surface.checked(runcontrol::PreScanBox));
        EXPECT_TRUE(bench.surface.enabled("CheckBox5"));
        EXPECT_TRUE(bench.surface.enabled("Button15"));
        EXPECT_FALSE(bench.surface.enabled("Button16"));
    }
}

TEST(ConventionalTest, StopDuringSettlingEndsOnTheNextPass)
{
    RunBench bench;
    bench.Connect();
    bench.ShortPreScan();
    // The hook is called from inside the Button15Click below, while the run's loop is still
    // active, so the two starts in it are nested calls that must have no effect.
    bench.OnFirst(RunState::Settling, [&] {
        bench.core.runs.Button16Click();
        // The run buttons stay locked until the loop has ended; a start now is ignored.
        EXPECT_FALSE(bench.surface.enabled("Button15"));
        bench.core.runs.Button15Click();
        bench.core.runs.button2click();
        // Still the three points of the first pre-scan: the second start has neither cleared nor
        // refilled the table.
        EXPECT_EQ(bench.core.preScan.preScanCount, 3);
    });
    bench.core.runs.Button15Click();

    EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Run has been Stopped by User. "});
    // The run was stopped while point 1 was settling, before its dwell, so not even that point is
    // recorded.
    EXPECT_EQ(bench.core.SweepResults[1].frequencyMHz, 0.0f);
    EXPECT_TRUE(EndsWith(bench.Sent(), SafeEndFrames));
    EXPECT_EQ(bench.core.run.runState, RunState::Idle);
}

TEST(ConventionalTest, EutStatusDecidesWhetherAFaultHalts)
{
    struct Case {
        int status;
        std::string message;
        std::vector<uint16_t> faults;
    } cases[] = {
        {2, "The Run has Ended. ", {1, 1, 1}},                               // Continue
        {0, "The Run has Ended. ", {1, 1, 1}},                               // Off
        {1, "Unfortunately, the Run has Ended on EUT Failure.", {1, 0, 0}},  // Halt
    };
    for (const auto& c : cases) {
        RunBench bench;  // channel B is upset between 20 and 30 MHz
        bench.Connect();
        // 5 % steps give 21, 22.05 and 23 MHz, three points that all lie in the band where channel
        // B fails.
        bench.Standard("21", "23", "5", "10", "1");
        bench.core.runs.button2click();
        bench.op.clear();
        // Chosen after the pre-scan, so that it applies to the conventional test alone.
        bench.EutStatus(c.status);
        bench.core.runs.Button15Click();

        EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{c.message}) << c.status;
        std::vector<uint16_t> faults;
        // Halt ends the run on point 1, so records 2 and 3 are untouched and read 0. Off still
        // records the faults; it differs from Halt only in letting the run go on.
        for (int i = 1; i <= 3; ++i) faults.push_back(bench.core.SweepResults[i].eutFault);
        EXPECT_EQ(faults, c.faults) << c.status;
    }
}

// The default EUT with channel B upset at every frequency while stressed.
usbi2cio::EutSettings UpsetOnB(usbi2cio::EutSettings eut)
{
    // Channels count from 0, so 1 is channel B. The band from 0 to 1000 MHz covers each point used
    // here, and with 4.2 the test below can expect a maximum above 4.0.
    eut.failBands = {{1, 0.0, 1000.0, 4.2}};
    return eut;
}

TEST(ConventionalTest, AFaultSeenByOneCheckOfTheDwellStaysWithThePoint)
{
    const std::array<bool, ChannelCount> onlyB{false, true, false, false};
    struct Case {
        int status;
        std::string message;
        std::vector<uint16_t> faults;  // points 1 to 3; a halted run never reaches point 3
    } cases[] = {
        {eutstatus::Continue, "The Run has Ended. ", {0, 1, 0}},
        {eutstatus::Halt, "Unfortunately, the Run has Ended on EUT Failure.", {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        RunBench bench;  // 10, 10.5 and 11 MHz: all below the band where the default EUT fails
        bench.Connect();
        // The dwell of 2 s leaves time for a check that sees the fault and for later ones that do
        // not.
        bench.Standard("10", "11", "5", "10", "2");
        bench.core.runs.button2click();
        bench.op.clear();
        bench.EutStatus(c.status);
        const Core& core = bench.core;
        usbi2cio::InstrumentModel& instrument = bench.adapter.model();
        // A copy, not a reference: it has to keep the healthy settings while the instrument is
        // given others.
        const usbi2cio::EutSettings healthy = instrument.eut();
        const auto atPoint2 = [&](RunState state) {
            return core.run.runState == state && core.currentPoint == 2;
        };

        // A second into point 2's dwell of 2 s the EUT fails; right after the check that
        // sees it, it recovers, so every later check of the dwell finds it well.
        int64_t dwellStart = -1;
        // The hooks work as a chain: the start of the dwell sets the time, the time brings the
        // fault, and the fault once seen brings the recovery.
        bench.When([&] { return atPoint2(RunState::Dwelling); },
                   [&] { dwellStart = bench.clock.monotonicNanoseconds(); });
        bench.When(
            [&] {
                // Until the dwell begins dwellStart is -1. Without the first comparison any clock
                // reading over a second would pass, and the fault would come too early.
                return dwellStart >= 0 && bench.clock.monotonicNanoseconds() > dwellStart + 1'000'000'000;
            },
            [&] { instrument.setEut(UpsetOnB(healthy)); });
        bench.When([&] { return core.run.eutFaultNow; }, [&] { instrument.setEut(healthy); });
        // Starts as true, so the Continue case also fails if the hook never ran.
        bool faultAtPointEnd = true;
        bench.When([&] { return atPoint2(RunState::NextPoint); },
                   [&] { faultAtPointEnd = core.run.eutFaultNow; });
        bench.core.runs.Button15Click();

        EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{c.message});
        std::vector<uint16_t> faults;
        for (int i = 1; i <= 3; ++i) faults.push_back(core.SweepResults[i].eutFault);
        EXPECT_EQ(faults, c.faults);
        // The channels are kept with the point just as the fault is, although channel B was well
        // again by the end of the dwell.
        EXPECT_EQ(core.SweepResults[2].faultedChannels, onlyB);
        if (c.status == eutstatus::Halt)
            EXPECT_EQ(core.SweepResults[3].frequencyMHz, 0.0f);  // ended at the pass after the check
        else
            EXPECT_FALSE(faultAtPointEnd);  // the last check of the dwell passed
        // The maximum covers the whole dwell, so the short upset is still in it after the
        // recovery.
        EXPECT_GT(core.SweepResults[2].channelMax[1], 4.0f);
    }
}

TEST(ConventionalTest, AFaultWhileThePointSettlesDoesNotCountForIt)
{
    RunBench bench;
    bench.Connect();
    bench.ShortPreScan();
    bench.EutStatus(eutstatus::Continue);
    Core& core = bench.core;
    usbi2cio::InstrumentModel& instrument = bench.adapter.model();
    const usbi2cio::EutSettings healthy = instrument.eut();
    bool lampShowedIt = false;
    bench.When([&] { return core.run.runState == RunState::Settling && core.currentPoint == 2; },
               [&] {
                   // The upset, the reading and the recovery happen within one hook, so none of
                   // the run's own checks can meet the failing EUT. Only the reading asked for
                   // here sees it.
                   instrument.setEut(UpsetOnB(healthy));
                   core.monitor.DrawMonitorBars();  // the operator's "Single" while point 2 settles
                   lampShowedIt =
                       core.run.eutFaultNow && bench.surface.colour(runcontrol::EutFaultLamp) == colour::Red;
                   instrument.setEut(healthy);
               });
    core.runs.Button15Click();

    // Shows that the fault was really noticed; otherwise the clean records below would mean
    // nothing.
    EXPECT_TRUE(lampShowedIt);
    EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Run has Ended. "});
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(core.SweepResults[i].eutFault, 0) << i;
        EXPECT_EQ(core.SweepResults[i].faultedChannels, (std::array<bool, ChannelCount>{})) << i;
    }
}

TEST(ConventionalTest, DwellHeldKeepsThePointPastItsDwellTime)
{
    // The same run without and with the hold, so that the long dwell can be put down to the
    // button.
    for (bool hold : {false, true}) {
        RunBench bench;
        bench.Connect();
        bench.ShortPreScan();
        int64_t dwellStart = 0;
        int64_t dwellEnd = 0;
        bench.OnFirst(RunState::Dwelling, [&] {
            dwellStart = bench.clock.monotonicNanoseconds();
            if (!hold) return;
            bench.core.runs.Button10Click();
            EXPECT_EQ(bench.surface.text(runcontrol::DwellButton), "RELEASE");
            // The second click releases the hold, 10 s into the dwell on the fake clock. It has to
            // be scheduled now, because the run keeps control until it ends.
            bench.pump.at(dwellStart + 10'000'000'000, [&] { bench.core.runs.Button10Click(); });
        });
        bench.OnFirst(RunState::NextPoint, [&] { dwellEnd = bench.clock.monotonicNanoseconds(); });
        bench.core.runs.Button15Click();

        double dwellSeconds = static_cast<double>(dwellEnd - dwellStart) / 1e9;
        if (hold) {
            // The point ends soon after the release and does not begin its dwell again.
            EXPECT_GE(dwellSeconds, 10.0);
            EXPECT_LT(dwellSeconds, 11.0);
        } else {
            EXPECT_LT(dwellSeconds, 2.0);
        }
        EXPECT_EQ(bench.surface.text(runcontrol::DwellButton), "DWELL");
        EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Run has Ended. "});
    }
}

TEST(ConventionalTest, PointBeyond1995IsNeitherSetUpNorRecorded)
{
    RunBench bench;
    bench.Connect();
    bench.Standard("10", "100", "5", "10", "1");
    // The table is filled by hand up to its capacity, past the last point a run may use. Each
    // drive is 900, since a zero would have the run refused.
    for (int i = 1; i <= PreScanCapacity; ++i)
        bench.core.preScan[i] = {10.0f + 0.01f * static_cast<float>(i), 900};
    bench.core.preScan.preScanCount = PreScanCapacity;
    bench.core.setup.prescanmode = testmode::Standard;
    TakeLevellingFromSetup(bench.core.setup, bench.core.preScan);
    // Without a dwell time the nearly two thousand points pass quickly; modulation still goes on
    // and off once for each, which is counted below.
    bench.core.setup.stddwelltime = 0;
    bench.Modulation(1);
    bench.core.runs.Button15Click();

    EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Run has Ended. (Maximum Results Allowed)."});
    // Point 1996 would be recorded as a pass without any dwell or EUT check.
    EXPECT_EQ(bench.core.currentPoint, 1995);
    EXPECT_GT(bench.core.SweepResults[1995].frequencyMHz, 0.0f);
    EXPECT_EQ(bench.core.SweepResults[1996].frequencyMHz, 0.0f);
    auto frames = bench.Sent();
    EXPECT_EQ(bench.Count(frames, "01,03,4A,40,04"), 1995);
    EXPECT_EQ(bench.Count(frames, "01,03,4A,80,04"), 1995);
    // Point 1996's frequency was never sent: the instrument was last at point 1995's.
    EXPECT_NEAR(bench.adapter.model().frequencyMHz(), bench.core.preScan[1995].frequencyMHz, 1e-3);
}

TEST(ConventionalTest, AmplifierFaultShowsTheErrorWithoutABox)
{
    auto profile = usbi2cio::DefaultProfile();
    RunBench bench(profile);
    bench.Connect();
    bench.ShortPreScan();
    // The fault is raised during a dwell, with the output on, so the end of the run has to switch
    // it off as well.
    bench.OnFirst(RunState::Dwelling, [&] { bench.adapter.model().setPaFault(true); });
    bench.core.runs.Button15Click();

    EXPECT_TRUE(bench.op.shown.empty());
    // The message goes to the error panel on the surface, and the operator is not asked to confirm
    // a box.
    EXPECT_EQ(bench.surface.text(control::ErrorText), "PA STATUS ERROR. Run Stopped. ");
    EXPECT_TRUE(bench.surface.visible(control::ErrorCaption));
    EXPECT_EQ(bench.surface.colour(control::ErrorPanel), colour::Red);
    EXPECT_TRUE(EndsWith(bench.Sent(), SafeEndFrames));
    EXPECT_FALSE(bench.core.run.runActive);
    EXPECT_EQ(bench.core.run.runState, RunState::Idle);
    // The run is over: the run buttons are back at once, and STOP stays enabled.
    EXPECT_TRUE(bench.surface.enabled("Button2"));
    EXPECT_TRUE(bench.surface.enabled("Button15"));
    EXPECT_TRUE(bench.surface.enabled("Button16"));
}

TEST(ConventionalTest, PromptFollowsTheStoredChoiceOncePerPointWhenPulsed)
{
    // The bounds count prompt frames over three points: none when the choice was not renewed,
    // since the pre-scan took the earlier "On" off; exactly one a point for 1; more than one a
    // point on average for 2, with a loose upper limit.
    struct Case {
        int prompt;  // -1: not clicked since the pre-scan
        int minimum, maximum;
    } cases[] = {{-1, 0, 0}, {1, 3, 3}, {2, 4, 1000}};
    for (const auto& c : cases) {
        RunBench bench;
        bench.Connect();
        bench.EutPrompt(2);  // "On" on the panel before the pre-scan
        // The dwell of 3 s gives the continuous prompt time to repeat within a point.
        bench.Standard("10", "11", "5", "10", "3");
        bench.core.runs.button2click();
        if (c.prompt >= 0) bench.EutPrompt(c.prompt);
        // Drops the frames of the pre-scan, so that only prompts from the conventional test are
        // counted.
        bench.Sent();
        bench.core.runs.Button15Click();

        int prompts = bench.Count(bench.Sent(), "01,03,4B,81,04");
        EXPECT_GE(prompts, c.minimum) << c.prompt;
        EXPECT_LE(prompts, c.maximum) << c.prompt;
        // The lamp is off after the run whatever the choice was.
        EXPECT_EQ(bench.surface.colour(control::EutPromptLamp), colour::ButtonFace);
    }
}

}  // namespace
}  // namespace tv82
