// Whole enhanced tests on the fake clock against the simulated instrument, its enhanced
// CDN described by the demo's data file: the three modes, the level staircase, manual
// Single Frequency dwells, and the ends a setup can bring.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "RunBench.h"
#include "app/MainScreen.h"
#include "calibration/CdnControls.h"
#include "calibration/CdnDataFile.h"
#include "run/EutMonitor.h"
#include "run/RunControls.h"
#include "run/StatusControls.h"
#include "support/RecordingWindows.h"
#include "support/ScriptedFileChooser.h"
#include "usbi2cio/ProfileParser.h"

namespace tv82 {
namespace {

using test::RunBench;

// Prompt off, output off, and the zero-output frame of the DC feedback input twice.
const std::vector<std::string> EnhancedSafeEnd{"01,03,4B,00,04", "01,09,49,01,00,00,00,00,00,00,04",
                                               "01,09,49,01,00,00,00,00,00,00,04"};

// The size check comes first because stepping back tail.size() from end() would leave the vector
// when fewer frames were sent. A run too short to hold the tail therefore gives false.
bool EndsWith(const std::vector<std::string>& frames, const std::vector<std::string>& tail)
{
    return frames.size() >= tail.size() &&
           std::equal(tail.begin(), tail.end(), frames.end() - static_cast<long>(tail.size()));
}

// rfind with position 0 can match only at the start, so it works as a prefix test. The frame with
// all-zero data shares the prefix and is excluded by name. The zero-output frames of
// EnhancedSafeEnd carry 01 in the fourth byte and never match, so a count of matches is a count of
// set points with a level.
bool IsEnhancedSetPointFrame(const std::string& frame)
{
    return frame.rfind("01,09,49,00,00,00,00,00,", 0) == 0 && frame != "01,09,49,00,00,00,00,00,00,00,04";
}

// The test type chosen as the input device dialog does, with the demo CDN's characteristic.
void Enhanced(RunBench& bench)
{
    bench.core.setup.testtype = testtype::Enhanced;
    const CdnCharacteristicRead read =
        ReadCdnCharacteristic(TV82_SOURCE_DIR "/scripts/demo/E8201-0042.txt", bench.core.transducer);
    // ASSERT leaves only this helper, not the calling test: after a failed read the controls are
    // not updated, yet the caller carries on with the test already marked as failed.
    ASSERT_FALSE(read.error);
    bench.core.setupPanel.UpdateTestTypeControls();
}

// The Standard fields as the settings file fills them: every enhanced point after the
// first checks them, whatever the mode.
void SettingsStandardFields(RunBench& bench)
{
    bench.Standard("100", "120", "1", "1", "1");
}

// A Single Frequency setup: frequency and level, or the staircase when start/step/end are given.
void Single(RunBench& bench, const std::string& frequencyMHz, const std::string& levelVolts,
            const std::vector<std::string>& staircase = {}, const std::string& dwellSeconds = "1")
{
    Surface& s = bench.surface;
    SettingsStandardFields(bench);
    // Set after the Standard fields are filled, so that Single Frequency is the mode left standing
    // whatever the Standard helper selects.
    bench.core.setup.testmode = testmode::Single;
    s.setChecked("CheckBox4", !staircase.empty());
    s.setText("Edit6", frequencyMHz);
    s.setText("Edit14", levelVolts);
    // The three staircase texts are start, step and end in volts, and are indexed without a check,
    // so a caller passes either none or all three. The dwell time is written only here, because a
    // manual point has no dwell end of its own.
    if (!staircase.empty()) {
        s.setText("Edit10", staircase[0]);
        s.setText("Edit11", staircase[1]);
        s.setText("Edit12", staircase[2]);
        s.setText("Edit9", dwellSeconds);
    }
    // Comes last, once the fields and the staircase box hold their final values.
    bench.core.setupPanel.ValidateSingle();
}

// The whole question text, compared as a list with the confirmations asked, so a second question
// fails a test as surely as a missing one.
const std::string CannotReach = "TAL-8-2 Cannot Reach Set Point. Abandon Test ?";

// EXPECT is used because ASSERT cannot return from a function that has a result: a text with parse
// errors fails the test, but the profile is still handed back.
usbi2cio::SimProfile Profile(const std::string& text)
{
    std::vector<std::string> errors;
    usbi2cio::SimProfile profile = usbi2cio::ParseProfile(text, errors);
    EXPECT_TRUE(errors.empty());
    return profile;
}

// Result rows count from 1, and a frequency of 0 marks the first free row. The walk stops there,
// so a level left in a row without a frequency does not show up in this list.
std::vector<float> Levels(const ResultTable& table)
{
    std::vector<float> levels;
    for (int i = 1; i <= ResultCapacity && table[i].frequencyMHz > 0; ++i)
        levels.push_back(table[i].recordedLevelVolts);
    return levels;
}

// Uses the same end mark as Levels, so the two lists of one table have equal length and matching
// positions.
std::vector<float> Frequencies(const ResultTable& table)
{
    std::vector<float> frequencies;
    for (int i = 1; i <= ResultCapacity && table[i].frequencyMHz > 0; ++i)
        frequencies.push_back(table[i].frequencyMHz);
    return frequencies;
}

// The sizes are asserted first because the loop indexes both lists. The tolerance is 2 % of the
// expected level, so 10 V may be off by 0.2 V but 1 V only by 0.02 V.
void ExpectLevelsNear(const std::vector<float>& levels, const std::vector<float>& expected)
{
    ASSERT_EQ(levels.size(), expected.size());
    for (size_t i = 0; i < levels.size(); ++i) EXPECT_NEAR(levels[i], expected[i], 0.02 * expected[i]) << i;
}

// A refused start must leave the instrument alone: one warning naming the joined data path and
// file, no frames at all, not even the safe end, and an end reason that cannot be read as a pass.
TEST(EnhancedTest, WithoutACharacteristicTheTestDoesNotStart)
{
    // As a CDN data file that was refused leaves it: "CDN Not Loaded", no rows.
    RunBench bench;
    bench.Connect();
    SettingsStandardFields(bench);
    bench.core.setup.testtype = testtype::Enhanced;
    bench.core.setup.cdnfile = "E9-1.txt";
    bench.core.settings.userdatapath = "/data/";
    bench.core.setupPanel.UpdateTestTypeControls();
    // Sent() hands over the frames since its last call, so this call empties the log and the later
    // check covers the button press alone.
    bench.Sent();
    bench.core.runs.Button1Click();
    EXPECT_EQ(bench.op.texts("warning"),
              std::vector<std::string>{
                  "The enhanced test does not start: no CDN characteristic is loaded (CDN file "
                  "\"/data/E9-1.txt\"). Select an enhanced CDN first."});
    EXPECT_TRUE(bench.Sent().empty());
    EXPECT_EQ(bench.core.run.endReason, endreason::InvalidConditions);  // no pass for a test that never ran
}

TEST(EnhancedTest, SweepsLevelOnTheFeedbackAndRecordTheMeasuredStress)
{
    // The frequency step is a percentage of the current frequency, and the last step is cut to the
    // finish. In the standard case 10 x 1.05 = 10.5, then 10.5 x 1.05 = 11.025 becomes 11.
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
             // With 29 % steps the points are 10, 12.9 and 16.641, and the next, 21.47, is cut to
             // 20. The level between two table rows runs straight over the logarithm of frequency:
             // ln(1.29) / ln(2) = 0.367, so 12.9 MHz gets 5 + 0.367 x 5 = 6.837 V. A line over
             // plain frequency would give 6.45 V.
             SettingsStandardFields(b);
             b.Custom({{"10", "5"}, {"20", "10"}}, "29", "1");
         },
         {10.0f, 12.9f, 16.641f, 20.0f},
         {5.0f, 6.837f, 8.674f, 10.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunBench bench;
        bench.Connect();
        Enhanced(bench);
        c.setup(bench);
        bench.Modulation(1);
        // Messages and frames left from the setup are dropped, so that the exact comparisons
        // below, frames[0] among them, speak of the run only.
        bench.op.clear();
        bench.Sent();
        bench.core.runs.Button1Click();

        const std::vector<float> frequencies = Frequencies(bench.core.SweepResults);
        // A hard stop on a wrong length, since the loop below indexes the expected list by the
        // measured one.
        ASSERT_EQ(frequencies.size(), c.frequencies.size());
        for (size_t i = 0; i < frequencies.size(); ++i) EXPECT_FLOAT_EQ(frequencies[i], c.frequencies[i]);
        ExpectLevelsNear(Levels(bench.core.SweepResults), c.levels);
        EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Run has Ended. "});
        EXPECT_TRUE(bench.op.texts("warning").empty());

        const auto frames = bench.Sent();
        EXPECT_EQ(frames[0], "01,03,4B,80,04");  // output on
        const auto setPoints = std::count_if(frames.begin(), frames.end(), IsEnhancedSetPointFrame);
        // One set point per point, and no more, shows that a point is not set up twice in an
        // undisturbed run.
        EXPECT_EQ(setPoints, static_cast<long>(c.frequencies.size()));
        EXPECT_GE(bench.Count(frames, "01,03,25,00,04"), static_cast<int>(c.frequencies.size()));
        // This is the frame that switches on modulation choice 1, expected exactly once per point.
        // The frame counted above it may repeat within a point, so it has only a lower bound.
        EXPECT_EQ(bench.Count(frames, "01,03,4A,40,04"), static_cast<int>(c.frequencies.size()));
        EXPECT_TRUE(EndsWith(frames, EnhancedSafeEnd));
        EXPECT_FALSE(bench.adapter.model().outputOn());

        // After the end the run must be startable again: state idle, Button1 enabled and the stop
        // button, Button16, disabled.
        EXPECT_EQ(bench.core.run.runState, RunState::Idle);
        EXPECT_FALSE(bench.core.run.runActive);
        EXPECT_TRUE(bench.surface.enabled("Button1"));
        EXPECT_FALSE(bench.surface.enabled("Button16"));
        EXPECT_FLOAT_EQ(bench.core.setup.setpoint, c.levels.back());  // the last point's level
    }
}

TEST(EnhancedTest, AutoIncreaseClimbsTheStaircaseAtOneFrequency)
{
    struct Case {
        // A step that does not divide the range is cut to the end level: 1, 1.7, then 2.4 becomes
        // 2.
        const char* step;
        std::vector<float> levels;
    } cases[] = {{"1", {1.0f, 2.0f, 3.0f}}, {"0.7", {1.0f, 1.7f, 2.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        RunBench bench;
        bench.Connect();
        Enhanced(bench);
        // The end text follows from the last expected level, "2" for the 0.7 step and "3"
        // otherwise. The single level of 5 V is given as well and must not appear in the results,
        // since the staircase replaces it.
        Single(bench, "100", "5", {"1", c.step, c.levels.back() == 2.0f ? "2" : "3"});
        // Starts false and is set only inside the hook, so the test also fails if no dwell is ever
        // reached.
        bool stepControlsOffWhileDwelling = false;
        bench.OnFirst(RunState::Dwelling, [&] {
            stepControlsOffWhileDwelling = !bench.surface.enabled("BitBtn1");
            bench.core.runs.Button10Click();  // DWELL holds nothing in Single Frequency mode
        });
        bench.core.runs.Button1Click();

        ExpectLevelsNear(Levels(bench.core.SingleResults), c.levels);
        EXPECT_EQ(Frequencies(bench.core.SingleResults), std::vector<float>(c.levels.size(), 100.0f));
        // Single Frequency points go to their own table; the first sweep row must stay free.
        EXPECT_EQ(bench.core.SweepResults[1].frequencyMHz, 0.0f);
        EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Run has Ended. "});
        EXPECT_TRUE(stepControlsOffWhileDwelling);
    }
}

TEST(EnhancedTest, AStaircaseGivesUpALevelWithoutARecordAndEndsAtItsLast)
{
    struct Case {
        const char* name;
        std::string maxDrive;  // the amplifier's highest drive; empty: the simulator's own
        float abandonedVolts;  // the level the instrument is made to report unreachable, or 0
        std::vector<float> levels;
    } cases[] = {
        // "No" while 2 V settles: the next level takes its place, nothing is kept of it.
        {"a level given up", "", 2.0f, {1.0f, 3.0f}},
        // The end level is out of reach: "No" there is the end of the staircase.
        {"the end level out of reach", "amplifier.max_drive = 400\n", 0.0f, {1.0f, 3.0f}},
    };
    // The cases reach the same levels by different routes. Steps of 1 V from 1 to 3 lose the
    // middle level, and steps of 2 V from 1 to 5 lose the last one, because the lowered drive
    // limit does not reach 5 V.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunBench bench(c.maxDrive.empty() ? usbi2cio::DefaultProfile() : Profile(c.maxDrive));
        bench.Connect();
        Enhanced(bench);
        Single(bench, "100", "5", c.abandonedVolts > 0 ? std::vector<std::string>{"1", "1", "3"}
                                                       : std::vector<std::string>{"1", "2", "5"});
        // Each question is answered "No", which gives up the level but not the test.
        bench.op.defaultAnswer = false;
        if (c.abandonedVolts > 0)
            bench.When(
                [&] {
                    // The exact float comparison holds because 1 + 1 is exactly 2. The state is
                    // part of the condition so that the reply arrives while this level settles,
                    // not before its set point is in force or after it was measured.
                    return bench.core.setup.singlelevel == c.abandonedVolts &&
                           bench.core.run.runState == RunState::Settling;
                },
                [&] { bench.adapter.model().injectReply({0x01, 0x03, 0xD0, 0x00, 0x04}); });
        // A staircase that asks on and on is stopped, and fails below.
        bench.When([&] { return bench.op.texts("confirm").size() > 3; }, [&] { bench.core.runs.Button16Click(); });
        bench.core.runs.Button1Click();

        EXPECT_EQ(bench.op.texts("confirm"), std::vector<std::string>{CannotReach});
        ExpectLevelsNear(Levels(bench.core.SingleResults), c.levels);
        // Row 3 is checked field by field: Levels stops at a zero frequency, so a level stored
        // there without one would pass unseen.
        EXPECT_EQ(bench.core.SingleResults[3].frequencyMHz, 0.0f);
        EXPECT_EQ(bench.core.SingleResults[3].recordedLevelVolts, 0.0f);
        EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Run has Ended. "});
        EXPECT_TRUE(EndsWith(bench.Sent(), EnhancedSafeEnd));
        EXPECT_FALSE(bench.adapter.model().outputOn());
    }
}

TEST(EnhancedTest, AFrequencyOutOfRangeEndsTheRunBeforeAnythingOfItsPointIsSent)
{
    RunBench bench;
    bench.Connect();
    Enhanced(bench);
    // No staircase is given, so the point at 495 MHz dwells until a step button is pressed. The
    // step of 10 MHz then asks for 505.
    Single(bench, "495", "5");
    bench.surface.setText("Edit8", "10");
    std::vector<std::string> before;
    bench.OnFirst(RunState::Dwelling, [&] {
        // Taking the frames here empties the log, so the list read after the run begins with the
        // step button. The first point's own set point and frequency frames would otherwise spoil
        // the zero counts.
        before = bench.Sent();
        bench.core.setupPanel.BitBtn1Click();  // to 505 MHz, past the instrument's range
    });
    bench.core.runs.Button1Click();

    // Proves that the dwell hook ran and that the log was split; otherwise the later counts would
    // cover the wrong part of the run.
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(bench.ErrorTexts(),
              std::vector<std::string>{"The Run has Ended. (Frequency Out of Range: 505.000 MHz)."});
    const std::vector<std::string> frames = bench.Sent();
    // Neither a set point nor a frequency word may go out for the refused point, while the safe
    // end must still follow.
    EXPECT_EQ(std::count_if(frames.begin(), frames.end(), IsEnhancedSetPointFrame), 0);
    EXPECT_EQ(std::count_if(frames.begin(), frames.end(),
                            [](const std::string& frame) { return frame.rfind("01,06,46,", 0) == 0; }),
              0);
    EXPECT_TRUE(EndsWith(frames, EnhancedSafeEnd));
    EXPECT_TRUE(bench.op.texts("warning").empty());
    EXPECT_EQ(Frequencies(bench.core.SingleResults), std::vector<float>{495.0f});
}

TEST(EnhancedTest, EachStaircaseLevelKeepsTheEutVerdictOfItsOwnDwell)
{
    RunBench bench;  // channel B is upset between 20 and 30 MHz from 2 V on
    bench.Connect();
    Enhanced(bench);
    // The levels are 1, 3 and 5 V. With the upset starting at 2 V, the first dwell passes and the
    // next two fail.
    Single(bench, "25", "5", {"1", "2", "5"});
    // With Continue a fault does not halt the run, so the levels above the first upset are still
    // reached.
    bench.EutStatus(eutstatus::Continue);
    bench.core.runs.Button1Click();

    ExpectLevelsNear(Levels(bench.core.SingleResults), {1.0f, 3.0f, 5.0f});
    std::vector<uint16_t> faults;
    // Reads one row past the last point: its 0 shows that the fault of the 5 V dwell did not spill
    // into the next row.
    for (int i = 1; i <= 4; ++i) faults.push_back(bench.core.SingleResults[i].eutFault);
    EXPECT_EQ(faults, (std::vector<uint16_t>{0, 1, 1, 0}));
    // Channels count from 0, so index 1 is channel B.
    EXPECT_TRUE(bench.core.SingleResults[3].faultedChannels[1]);
    EXPECT_EQ(bench.core.currentPoint, 3);
}

TEST(EnhancedTest, AManualSingleFrequencyPointDwellsUntilAStepButton)
{
    RunBench bench;
    bench.Connect();
    Enhanced(bench);
    Single(bench, "50", "5");
    bench.surface.setText("Edit8", "2.0");
    int64_t dwellStart = 0;
    // The steps nest because each depends on the one before: first dwell, a minute of fake time,
    // step up, second dwell, stop. The stop is needed because a manual point does not end by
    // itself. Waiting for row 2 to be filled keeps the stop from acting during the first dwell.
    bench.OnFirst(RunState::Dwelling, [&] {
        dwellStart = bench.clock.monotonicNanoseconds();
        EXPECT_TRUE(bench.surface.enabled("BitBtn1"));
        // A minute later the point is still dwelling: then the frequency is stepped up.
        bench.pump.at(dwellStart + 60'000'000'000, [&] {
            EXPECT_EQ(bench.core.run.runState, RunState::Dwelling);
            EXPECT_EQ(bench.core.currentPoint, 1);
            bench.core.setupPanel.BitBtn1Click();
            bench.When(
                [&] {
                    return bench.core.SingleResults[2].frequencyMHz > 0 &&
                           bench.core.run.runState == RunState::Dwelling;
                },
                [&] { bench.core.runs.Button16Click(); });
        });
    });
    bench.core.runs.Button1Click();

    EXPECT_EQ(Frequencies(bench.core.SingleResults), (std::vector<float>{50.0f, 52.0f}));
    ExpectLevelsNear(Levels(bench.core.SingleResults), {5.0f, 5.0f});
    EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Run has been Stopped by User. "});
    EXPECT_TRUE(EndsWith(bench.Sent(), EnhancedSafeEnd));
}

TEST(EnhancedTest, APointWhoseFramesFailedIsSentAgainNotRecorded)
{
    // Only prepares a bench; the caller presses Button1, so that a failure can be armed between
    // setup and start. The levels rise from 2 to 12 V, so a point measured with its neighbour's
    // set point would miss the 2 % tolerance.
    const auto run = [](RunBench& bench) {
        bench.Connect();
        Enhanced(bench);
        SettingsStandardFields(bench);
        bench.Custom({{"10", "2"}, {"20", "12"}}, "29", "1");
        bench.Modulation(1);
    };
    // An undisturbed run supplies the expected rows and frame counts, so the test needs no figures
    // of its own.
    RunBench healthy;
    run(healthy);
    healthy.core.runs.Button1Click();
    const std::vector<float> levels = Levels(healthy.core.SweepResults);

    for (const char* frame : {"01,09,49,00,00,00,00,00,", "01,06,46"}) {  // set point, frequency word
        SCOPED_TRACE(frame);
        RunBench bench;
        run(bench);
        // Armed only once the second point settles, so the run is already under way when a write
        // fails.
        bench.When([&] { return bench.core.currentPoint == 2 && bench.core.run.runState == RunState::Settling; },
                   [&] { bench.adapter.failWrites(frame); });
        bench.core.runs.Button1Click();

        EXPECT_EQ(Frequencies(bench.core.SweepResults), Frequencies(healthy.core.SweepResults));
        ExpectLevelsNear(Levels(bench.core.SweepResults), levels);
        EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Run has Ended. "});
        // The point whose frame failed was set up once more before it was measured.
        const auto count = [frame](const std::vector<std::string>& frames) {
            return std::count_if(frames.begin(), frames.end(),
                                 [frame](const std::string& f) { return f.rfind(frame, 0) == 0; });
        };
        // Exactly one frame more than in the healthy run: the point was repeated once, without
        // starting the sweep over or retrying on and on.
        EXPECT_EQ(count(bench.adapter.writes()), count(healthy.adapter.writes()) + 1);
        EXPECT_FALSE(bench.adapter.model().outputOn());
    }
}

TEST(EnhancedTest, ASweepThatLandsOnItsFinishEndsThere)
{
    RunBench bench;
    bench.Connect();
    Enhanced(bench);
    // 10 MHz plus 10 % is the finish itself. The sweep must stop there and not add a second row at
    // 11 MHz.
    bench.Standard("10", "11", "10", "10", "1");
    bench.core.runs.Button1Click();
    EXPECT_EQ(Frequencies(bench.core.SweepResults), (std::vector<float>{10.0f, 11.0f}));
    EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Run has Ended. "});
}

TEST(EnhancedTest, AnInvalidSetupEndsTheRunAtTheFirstPointOrLater)
{
    {
        RunBench bench;
        bench.Connect();
        Enhanced(bench);
        bench.Standard("20", "10", "5", "10", "1");  // finish below start
        bench.op.clear();
        bench.Sent();
        bench.core.runs.Button1Click();
        EXPECT_EQ(bench.surface.text(control::ErrorText), "The Run has Ended. (Invalid Conditions).");
        // This ending is shown in the error text control only; nothing is added to the recorded
        // error messages.
        EXPECT_TRUE(bench.ErrorTexts().empty());
        const auto frames = bench.Sent();
        // The setup is refused before a set point goes out, yet the safe end is still sent.
        EXPECT_EQ(std::count_if(frames.begin(), frames.end(), IsEnhancedSetPointFrame), 0);
        EXPECT_TRUE(EndsWith(frames, EnhancedSafeEnd));
        EXPECT_EQ(bench.core.run.runState, RunState::Idle);
    }
    {
        // The start frequency made unreadable during the first dwell: the point after the
        // check still runs, the next one does not.
        RunBench bench;
        bench.Connect();
        Enhanced(bench);
        bench.Standard("10", "12", "5", "10", "1");
        bench.OnFirst(RunState::Dwelling, [&] { bench.surface.setText("Edit2", "abc"); });
        bench.core.runs.Button1Click();
        // Left alone, the sweep would go on to 11.025 MHz and up to 12. The second row shows that
        // the check made during the first dwell takes effect one point later.
        EXPECT_EQ(Frequencies(bench.core.SweepResults), (std::vector<float>{10.0f, 10.5f}));
        EXPECT_EQ(bench.surface.text(control::ErrorText), "The Run has Ended. (Invalid Conditions).");
        EXPECT_TRUE(EndsWith(bench.Sent(), EnhancedSafeEnd));
        EXPECT_EQ(bench.core.run.runState, RunState::Idle);
    }
}

TEST(EnhancedTest, WithoutADriveReplyEachPointWaitsOutTheMeasureTimeOut)
{
    usbi2cio::SimProfile profile = usbi2cio::DefaultProfile();
    // The simulated instrument now leaves out the drive reply, so the measuring step can end only
    // by its time-out.
    profile.instrument.driveWithMeasurement = false;
    RunBench bench(profile);
    bench.Connect();
    Enhanced(bench);
    bench.Standard("10", "11", "5", "10", "1");
    // If neither hook fires, both stay at -1 and the difference of 0 fails the check below.
    int64_t measureStart = -1;
    int64_t measureEnd = -1;
    bench.OnFirst(RunState::Measure, [&] { measureStart = bench.clock.monotonicNanoseconds(); });
    bench.OnFirst(RunState::StartDwell, [&] { measureEnd = bench.clock.monotonicNanoseconds(); });
    bench.core.runs.Button1Click();
    EXPECT_EQ(Frequencies(bench.core.SweepResults), (std::vector<float>{10.0f, 10.5f, 11.0f}));
    ExpectLevelsNear(Levels(bench.core.SweepResults), {10.0f, 10.0f, 10.0f});
    // 36 x 55 ms = 1.98 s of fake time. Only the first point is timed, but all three must still be
    // recorded with correct levels.
    EXPECT_GE(measureEnd - measureStart, 36 * 55'000'000LL);
}

TEST(EnhancedTest, PointBeyond1995IsNeitherSetUpNorRecorded)
{
    RunBench bench;
    bench.Connect();
    Enhanced(bench);
    // ln(500) / ln(1.002) is about 3110 steps, so the result limit is met long before 500 MHz,
    // near 54 MHz.
    bench.Standard("1", "500", "0.2", "1", "1");  // over 3000 points
    // Overrides the dwell of 1 s just entered, so that the many points pass without dwelling.
    bench.core.setup.stddwelltime = 0;
    bench.Modulation(1);
    bench.core.runs.Button1Click();

    EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Run has Ended. (Maximum Results Allowed)."});
    // Point 1996 would be recorded as a pass without any dwell or EUT check.
    EXPECT_EQ(bench.core.currentPoint, 1995);
    EXPECT_GT(bench.core.SweepResults[1995].frequencyMHz, 0.0f);
    EXPECT_EQ(bench.core.SweepResults[1996].frequencyMHz, 0.0f);
    const auto frames = bench.Sent();
    // Modulation goes on and off once per point. A point 1996 that was set up but not recorded
    // would still show here as an extra pair.
    EXPECT_EQ(bench.Count(frames, "01,03,4A,40,04"), 1995);
    EXPECT_EQ(bench.Count(frames, "01,03,4A,80,04"), 1995);
    EXPECT_TRUE(EndsWith(frames, EnhancedSafeEnd));
}

TEST(EnhancedTest, TheTransducerAndCdnCommandsWaitForTheRunToEnd)
{
    RunBench bench;
    test::RecordingWindows windows;
    test::ScriptedFileChooser chooser;
    MainScreen screen(bench.core, windows, chooser);
    bench.Connect();
    Enhanced(bench);
    bench.Standard("10", "11", "5", "10", "1");
    // The commands are fired from within the first dwell, straight at the event handlers, so
    // disabled buttons alone would not stop them.
    bench.OnFirst(RunState::Dwelling, [&] {
        for (const char* control : {"SelectTransducer1", "RemoveCDN1", deviceform::CdnStandard,
                                    deviceform::DoneButton, stdcdnform::OkButton, enhancedform::BrowseButton,
                                    removeform::RemoveButton})
            screen.events().fire(control, Event::Click);
        screen.events().fire(deviceform::Window, Event::Activate);
    });
    bench.core.runs.Button1Click();

    EXPECT_TRUE(windows.requests.empty());
    EXPECT_TRUE(chooser.requests.empty());
    // The refused click must also leave no trace in the selection: the box stays clear and the
    // test type stays Enhanced, so the rest of the sweep runs on the same CDN.
    EXPECT_FALSE(bench.surface.checked(deviceform::CdnStandard));
    EXPECT_EQ(bench.core.setup.testtype, testtype::Enhanced);
    EXPECT_EQ(Frequencies(bench.core.SweepResults).size(), 3u);

    // The same click now opens its window. This shows that the handler is connected and that the
    // empty lists above come from the running test.
    screen.events().fire("SelectTransducer1", Event::Click);
    EXPECT_EQ(windows.requests, std::vector<std::string>{"showModal deviceform"});
}

}  // namespace
}  // namespace tv82
