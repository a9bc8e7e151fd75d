/*
 * Runs whole pre-scans against the simulated instrument and checks what they leave behind: the
 * table of frequencies and drives, the frames sent, the boxes and the buttons. Each test connects
 * a bench, fills in a sweep and calls button2click, which returns when the run is over. Anything
 * meant to happen during the run is therefore set up beforehand, with When, OnFirst or a queue of
 * answers. A step is a percentage of the current frequency.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "RunBench.h"
#include "run/RunControls.h"
#include "run/StatusControls.h"

namespace tv82 {
namespace {

using test::RunBench;
using test::SafeEndFrames;

std::vector<float> Frequencies(const PreScanTable& table)
{
    std::vector<float> result;
    for (int i = 1; i <= table.preScanCount; ++i) result.push_back(table[i].frequencyMHz);
    return result;
}

// The length test comes first: with fewer frames than the tail, the iterator would start before
// the beginning.
bool EndsWith(const std::vector<std::string>& frames, const std::vector<std::string>& tail)
{
    return frames.size() >= tail.size() &&
           std::equal(tail.begin(), tail.end(), frames.end() - static_cast<long>(tail.size()));
}

// Keeps only level, frequency and drive request frames, in the order sent, so other traffic in
// between can't upset the exact comparison. rfind from position 0 is a prefix test.
std::vector<std::string> LevelFrames(const std::vector<std::string>& frames)
{
    std::vector<std::string> result;
    for (const auto& frame : frames)
        if (frame.rfind("01,09,49,", 0) == 0 || frame.rfind("01,06,46,", 0) == 0 || frame == "01,03,26,00,04")
            result.push_back(frame);
    return result;
}

// Step 5 gives 10, 10.5, 11.025; step 10 gives 10, 11, 12.1, which is capped and stores 11 a
// second time.
TEST(PreScan, StandardSweepStoresEveryStepAndCapsTheLast)
{
    struct Case {
        const char* step;
        std::vector<float> stored;
    } cases[] = {
        {"5", {10.0f, 10.5f, 11.0f}},   // 11.025 is pulled back to 11 and is the last
        {"10", {10.0f, 11.0f, 11.0f}},  // landing on 11 is not the last: the next step is
    };
    for (const auto& c : cases) {
        RunBench bench;
        bench.Connect();
        bench.Standard("10", "11", c.step, "10", "1");
        bench.core.runs.button2click();

        EXPECT_EQ(Frequencies(bench.core.preScan), c.stored) << c.step;
        for (int i = 1; i <= bench.core.preScan.preScanCount; ++i)
            EXPECT_GT(bench.core.preScan[i].driveValue, 900);
        EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Pre-Scan has Ended"});
        EXPECT_EQ(bench.core.setup.prescanmode, testmode::Standard);
        EXPECT_TRUE(bench.surface.enabled("Button15"));
        EXPECT_TRUE(bench.surface.enabled("Button2"));
        EXPECT_FALSE(bench.surface.enabled("Button16"));
        EXPECT_FALSE(bench.core.run.runActive);
        EXPECT_EQ(bench.core.run.runState, RunState::Idle);
        EXPECT_EQ(bench.surface.text(runcontrol::DiagnosticsPhase), "0");
        EXPECT_EQ(bench.beeps, 1);
        EXPECT_EQ(bench.redraws, bench.core.preScan.preScanCount);
    }
}

// The target is 10 V throughout, yet the set point climbs from 0x5208 to 0x520E and 0x5214 (21000,
// 21006, 21012), because converting a level depends on the frequency. The two closing level frames
// are a fixed drive of 0.
TEST(PreScan, FramesOfAStandardSweep)
{
    RunBench bench;
    bench.Connect();
    bench.Standard("10", "11", "5", "10", "1");
    bench.core.runs.button2click();
    auto frames = bench.Sent();

    EXPECT_EQ(frames.front(), "01,03,4B,80,04");  // output on before the first frequency
    EXPECT_TRUE(EndsWith(frames, SafeEndFrames));
    // Per point: frequency, then its set point, then the drive read-back request. The
    // first frequency is also sent before the loop starts.
    EXPECT_EQ(LevelFrames(frames),
              (std::vector<std::string>{
                  "01,06,46,4F,33,33,00,04", "01,06,46,4F,33,33,00,04", "01,09,49,80,00,00,00,00,52,08,04",
                  "01,03,26,00,04", "01,06,46,4F,28,F6,00,04", "01,09,49,80,00,00,00,00,52,0E,04",
                  "01,03,26,00,04", "01,06,46,4F,1E,B8,80,04", "01,09,49,80,00,00,00,00,52,14,04",
                  "01,03,26,00,04", "01,09,49,81,00,00,00,00,00,00,04", "01,09,49,81,00,00,00,00,00,00,04"}));
    // No modulation and no EUT prompt in a pre-scan.
    EXPECT_EQ(bench.Count(frames, "01,03,4B,81,04"), 0);
    for (const auto& frame : frames) EXPECT_NE(frame.rfind("01,03,4A,", 0), 0u) << frame;
}

TEST(PreScan, CustomSweepFollowsTheTableAndItsLevels)
{
    RunBench bench;
    bench.Connect();
    bench.Custom({{"10", "5"}, {"20", "10"}}, "25", "1");
    bench.core.runs.button2click();

    // The 25 % steps are exact in binary, so the floats compare equal; the fourth step, to 24.4,
    // is capped to 20.
    EXPECT_EQ(Frequencies(bench.core.preScan), (std::vector<float>{10.0f, 12.5f, 15.625f, 19.53125f, 20.0f}));
    // The drive follows the level from 5 V at 10 MHz to 10 V at 20 MHz.
    const PreScanTable& table = bench.core.preScan;
    for (int i = 2; i <= table.preScanCount; ++i)
        EXPECT_GT(table[i].driveValue, table[i - 1].driveValue) << i;
    EXPECT_EQ(bench.core.setup.prescanmode, testmode::Custom);
    EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Pre-Scan has Ended"});
}

// The count of 1 puts the stop inside the second point, so 10.5 MHz is not stored. A stopped
// pre-scan still sets its mode and enables Button15, so its shorter table can serve a test.
TEST(PreScan, StopDuringSettlingKeepsTheEntriesMeasured)
{
    RunBench bench;
    bench.Connect();
    bench.Standard("10", "11", "5", "10", "1");
    bench.When(
        [&] { return bench.core.preScan.preScanCount == 1 && bench.core.run.runState == RunState::Settling; },
        [&] { bench.core.runs.Button16Click(); });
    bench.core.runs.button2click();

    EXPECT_EQ(Frequencies(bench.core.preScan), std::vector<float>{10.0f});
    EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Run has been Stopped by User. "});
    EXPECT_EQ(bench.core.setup.prescanmode, testmode::Standard);
    EXPECT_TRUE(bench.surface.enabled("Button15"));
    EXPECT_TRUE(bench.surface.enabled(control::StressLevelBox));
    EXPECT_TRUE(EndsWith(bench.Sent(), SafeEndFrames));
}

TEST(PreScan, CannotReachQuestionSkipsThePointOnNoAndStopsOnYes)
{
    auto profile = usbi2cio::DefaultProfile();
    profile.instrument.maxDrive = 1000;  // 10 V needs more from about 20 MHz up
    RunBench bench(profile);
    bench.Connect();
    bench.Standard("10", "30", "25", "10", "1");
    // Answers are used in order. The sweep goes 10, 12.5, 15.625, 19.53, 24.4, then 30.5 capped to
    // 30; No leaves a gap in the table at 24.4 and goes on, Yes ends the run without losing the
    // first four.
    bench.op.answers = {false, true};
    bench.core.runs.button2click();

    // 24.4 MHz was abandoned (No), 30 MHz ended the run (Yes); what was measured stays.
    EXPECT_EQ(Frequencies(bench.core.preScan), (std::vector<float>{10.0f, 12.5f, 15.625f, 19.53125f}));
    EXPECT_EQ(bench.op.texts("confirm"),
              std::vector<std::string>(2, "TAL-8-2 Cannot Reach Set Point. Abandon Test ?"));
    EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Run has been Stopped by User. "});
    EXPECT_TRUE(EndsWith(bench.Sent(), SafeEndFrames));
    EXPECT_FALSE(bench.core.run.runActive);
    EXPECT_EQ(bench.core.run.runState, RunState::Idle);
}

// With no drive value there is nothing to store, so the run ends as a failure with an empty table
// instead of entering a zero.
TEST(PreScan, FirstPointWithoutADriveReplyFails)
{
    auto profile = usbi2cio::DefaultProfile();
    RunBench bench(profile);
    bench.Connect();
    bench.Standard("10", "11", "5", "10", "1");
    // Every read from the drive request on comes back empty.
    bench.When([&] { return bench.core.run.runState == RunState::ReadDrive; },
               [&] { bench.adapter.injectFault(usbi2cio::LinkFault::FailedRead, 1000); });
    bench.core.runs.button2click();

    EXPECT_EQ(bench.core.preScan.preScanCount, 0);
    EXPECT_EQ(bench.ErrorTexts(),
              std::vector<std::string>{"The Pre-Scan has Ended on Failure to Reach Setpoint."});
}

// Clearing the calibration at NextPoint leaves the first entry intact. A drive of 0 marks the
// point as not levelled: the run ends with SetpointNotReached and does not store it.
TEST(PreScan, APointTheInstrumentDidNotLevelAtIsNoEntry)
{
    RunBench bench;
    bench.Connect();
    bench.Standard("10", "11", "5", "10", "1");
    // From the second point on, no level converts: the set point sent is 0 and so is the drive.
    bench.OnFirst(RunState::NextPoint, [&] { bench.core.calibration = CalibrationTable{}; });
    bench.core.runs.button2click();

    EXPECT_EQ(Frequencies(bench.core.preScan), std::vector<float>{10.0f});
    EXPECT_NE(bench.core.preScan[1].driveValue, 0);
    EXPECT_EQ(bench.core.run.endReason, endreason::SetpointNotReached);
    EXPECT_EQ(bench.ErrorTexts(),
              std::vector<std::string>{"The Pre-Scan has Ended on Failure to Reach Setpoint."});
}

// An end equal to the start is refused. The bench's record is cleared first so that only this
// run's warning is compared.
TEST(PreScan, InvalidSetupEndsWithoutABoxAndFreesTheButtons)
{
    RunBench bench;
    bench.Connect();
    bench.Standard("100", "100", "5", "10", "1");
    bench.op.clear();
    bench.core.runs.button2click();

    EXPECT_EQ(bench.op.texts("warning"),
              std::vector<std::string>{"End Frequency Less than Start Frequency !"});
    EXPECT_TRUE(bench.ErrorTexts().empty());
    EXPECT_EQ(bench.surface.text(control::ErrorText), "The Run has Ended. (Invalid Conditions).");
    EXPECT_EQ(bench.surface.colour(control::ErrorPanel), colour::Red);
    EXPECT_TRUE(bench.surface.enabled("Button2"));
    EXPECT_TRUE(bench.surface.enabled("Button16"));  // STOP stays as the way back
    EXPECT_FALSE(bench.core.run.runActive);
}

// Steps of 0.2 % from 1 to 500 need about ln 500 / ln 1.002 = 3110 entries, more than the table
// holds, so the capacity ends the run first. The full table still gets its mode.
TEST(PreScan, EndsWhenTheTableIsFull)
{
    RunBench bench;
    bench.Connect();
    bench.Standard("1", "500", "0.2", "5", "1");  // over 3000 steps
    bench.core.runs.button2click();

    EXPECT_EQ(bench.core.preScan.preScanCount, PreScanCapacity);
    EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Run has Ended. (Maximum Results Allowed)."});
    EXPECT_EQ(bench.core.setup.prescanmode, testmode::Standard);
}

// The points are 21, 22.05 and 23, all inside the upset band, so the count of 3 shows that the
// fault neither stopped the sweep nor skipped a point.
TEST(PreScan, EutFaultsAreShownButNeverStopIt)
{
    RunBench bench;  // channel B is upset between 20 and 30 MHz
    bench.Connect();
    bench.EutStatus(1);  // "Halt" on the panel; the pre-scan sets the stored choice to Off
    bench.Standard("21", "23", "5", "10", "1");
    bench.core.runs.button2click();

    EXPECT_EQ(bench.core.preScan.preScanCount, 3);
    EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Pre-Scan has Ended"});
    EXPECT_EQ(bench.surface.colour("Shape7"), colour::Red);
    EXPECT_EQ(bench.surface.colour("Shape14"), 0x00FF80FFu);
    // Setup and panel differ afterwards: the stored choice is 0, while the operator's choice of 1
    // stays on display.
    EXPECT_EQ(bench.core.setup.statusindex, 0);
    EXPECT_EQ(bench.surface.itemIndex(runcontrol::EutStatusGroup), 1);
}

// The exception must not leave button2click: its text goes to the panel, and the safe ending
// frames are still sent.
TEST(PreScan, AnErrorInsideEndsItSafelyAndLeavesTheProgramUsable)
{
    RunBench bench;
    bench.Connect();
    bench.Standard("10", "11", "5", "10", "1");
    bench.core.runs.redrawDisplays = [] { throw std::runtime_error("graph failed"); };
    bench.core.runs.button2click();

    EXPECT_TRUE(EndsWith(bench.Sent(), SafeEndFrames));
    EXPECT_EQ(bench.surface.text(control::ErrorText), "The Run has Ended. Control Error. graph failed");
    EXPECT_EQ(bench.surface.colour(control::ErrorPanel), colour::Red);
    EXPECT_FALSE(bench.core.run.runActive);
    EXPECT_EQ(bench.core.run.runState, RunState::Idle);
    EXPECT_TRUE(bench.surface.enabled("Button2"));
    // Broken off before its end, the pre-scan is no table for a test.
    EXPECT_FALSE(bench.surface.enabled("Button15"));

    // The run has to test for an empty callback before calling it. Ending with exactly 3 entries
    // shows that the new sweep fills the table from the start.
    bench.core.runs.redrawDisplays = nullptr;
    bench.core.runs.button2click();
    EXPECT_EQ(bench.core.preScan.preScanCount, 3);
}

// Four failed writes in a row bring the link down. The reason appears on the panel alone, with no
// box, and the run must still unwind to Idle and free Button2.
TEST(PreScan, LinkTakenDownByErrorsEndsTheRun)
{
    RunBench bench;
    bench.Connect();
    bench.Standard("10", "11", "5", "10", "1");
    bench.OnFirst(RunState::Settling, [&] { bench.adapter.injectFault(usbi2cio::LinkFault::ShortWrite, 4); });
    bench.core.runs.button2click();

    EXPECT_FALSE(bench.core.link.instrumentPresent);
    EXPECT_FALSE(bench.core.run.runActive);
    EXPECT_EQ(bench.core.run.runState, RunState::Idle);
    EXPECT_TRUE(bench.ErrorTexts().empty());
    EXPECT_EQ(bench.surface.text(control::ErrorText), "I2C Write Error.");
    EXPECT_TRUE(bench.surface.enabled("Button2"));
    EXPECT_FALSE(bench.surface.enabled("Button16"));
}

}  // namespace
}  // namespace tv82
