// Runs never go on over bad data, and never leave the instrument waiting: invalid
// setups (values a file brought in outside their ranges too), entries outside the
// instrument's range, pre-scan tables of one or no entry, failed point frames, the
// cannot-reach question at the last frequency and after an earlier run, the result
// limits, invalid conditions that must not take the link down, the controls a run
// locks, and the watchdog.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "RunBench.h"
#include "app/CoreScopes.h"
#include "app/MainScreen.h"
#include "calibration/CdnDataFile.h"
#include "files/FileMenu.h"
#include "files/SetupFiles.h"
#include "run/Levelling.h"
#include "run/RunControls.h"
#include "run/RunLock.h"
#include "run/StatusControls.h"
#include "setup/FrequencyPlan.h"
#include "setup/SetupPanel.h"
#include "storage/LineReader.h"
#include "storage/SetupBlock.h"
#include "support/RecordingWindows.h"
#include "support/ScriptedFileChooser.h"
#include "support/TempFolder.h"
#include "text/SetupText.h"
#include "usbi2cio/ProfileParser.h"

namespace tv82 {
namespace {

using test::RunBench;
using test::TempFolder;

// Frame whose count among the sent frames tells whether a run switched the output on. A count of
// zero, together with the adapter model's own outputOn state where it is checked, stands for a run
// refused before it could do anything.
const std::string OutputOn = "01,03,4B,80,04";
const std::string InvalidConditions = "The Run has Ended. (Invalid Conditions).";
// Asked when a point cannot be levelled. "No" means carry on without that point, so tests that
// want the run to continue set the operator's default answer to false.
const std::string Question = "TAL-8-2 Cannot Reach Set Point. Abandon Test ?";

// A typing mistake in a test's profile text is reported here instead of quietly giving another
// simulator. EXPECT is used because gtest's ASSERT macros return without a value and so do not
// compile in a function that returns one.
usbi2cio::SimProfile Profile(const std::string& text)
{
    std::vector<std::string> errors;
    usbi2cio::SimProfile profile = usbi2cio::ParseProfile(text, errors);
    EXPECT_TRUE(errors.empty());
    return profile;
}

// Puts a hand-written table where a pre-scan would have left its own, so a test run can start
// without levelling first. Call it after the setup has been filled in: the levelling is taken from
// the setup as it stands at that moment, and a later change of level makes the two disagree.
void FillPreScan(RunBench& bench, const std::vector<PreScanEntry>& entries)
{
    // The table counts from 1 and the vector from 0, so entries[0] becomes preScan[1], and a count
    // of 3 means entries 1 to 3 are valid.
    for (size_t i = 0; i < entries.size(); ++i) bench.core.preScan[static_cast<int>(i + 1)] = entries[i];
    bench.core.preScan.preScanCount = static_cast<uint16_t>(entries.size());
    // The values are marked as taken in Standard mode. A test that wants another mode must set
    // prescanmode afterwards and repeat the two calls below.
    bench.core.setup.prescanmode = testmode::Standard;
    TakeLevellingFromSetup(bench.core.setup, bench.core.preScan);
    // Comes last, because whether Button15 is offered depends on the count, the mode and the
    // levelling set above.
    bench.core.setupPanel.UpdateTestTypeControls();
}

std::vector<float> Frequencies(const PreScanTable& table)
{
    // Reads entries 1 to preScanCount inclusive, so an empty table gives an empty vector and
    // whatever lies beyond the count stays out of the comparison.
    std::vector<float> result;
    for (int i = 1; i <= table.preScanCount; ++i) result.push_back(table[i].frequencyMHz);
    return result;
}

std::vector<uint16_t> Drives(const PreScanTable& table)
{
    std::vector<uint16_t> result;
    for (int i = 1; i <= table.preScanCount; ++i) result.push_back(table[i].driveValue);
    return result;
}

int CountStarting(const std::vector<std::string>& frames, const std::string& prefix)
{
    // rfind with position 0 can match at the very start of the frame and nowhere else, which makes
    // it a "starts with" test. Commands that carry a value can therefore be counted whatever the
    // value is.
    return static_cast<int>(std::count_if(frames.begin(), frames.end(),
                                          [&](const std::string& frame) { return frame.rfind(prefix, 0) == 0; }));
}

// Tries the largest 32-bit value, a negative one and the first value past the limit, through both
// ways of starting a conventional run. In each case the warning must appear and the output must
// stay off.
TEST(RunSafety, ADwellTheValidationRefusesNeverRuns)
{
    // As a setup file can leave them: the field shows the stored dwell, which is refused.
    for (const int32_t dwellSeconds : {INT32_MAX, -5, LongestDwellSeconds + 1}) {
        for (const bool preScan : {true, false}) {
            SCOPED_TRACE(std::to_string(dwellSeconds) + (preScan ? ", pre-scan" : ", test"));
            RunBench bench;
            bench.Connect();
            bench.Standard("10", "11", "5", "10", "1");
            // Gives the test button something to replay. With an empty table that start would end
            // in invalid conditions anyway, and the end reason would say nothing about the dwell.
            FillPreScan(bench, {{10.0f, 941}, {10.5f, 942}, {11.0f, 943}});
            // Set after Standard, which typed a valid dwell of 1. The stored value and the field
            // are changed together, so the refusal does not hang on which of the two the start
            // reads.
            bench.core.setup.stddwelltime = dwellSeconds;
            bench.surface.setText("Edit7", std::to_string(dwellSeconds));
            if (preScan)
                bench.core.runs.button2click();
            else
                bench.core.runs.Button15Click();

            // Searched rather than compared as a whole, so another warning given at the same start
            // does not fail the test.
            const std::vector<std::string> warnings = bench.op.texts("warning");
            EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Invalid Dwell Time"), warnings.end());
            EXPECT_EQ(bench.core.run.endReason, endreason::InvalidConditions);
            EXPECT_EQ(bench.surface.text(control::ErrorText), InvalidConditions);
            // The output is checked twice: no switching-on frame went out, and the simulated
            // instrument ended with its output off.
            EXPECT_EQ(bench.Count(bench.Sent(), OutputOn), 0);
            EXPECT_FALSE(bench.adapter.model().outputOn());
        }
    }
}

TEST(RunSafety, AValueAFileBroughtInOutsideItsRangeNeverRuns)
{
    // One setup that reaches the program through the text of a setup block instead of through
    // typed fields, with the warning its refused start must give. The last two members have
    // defaults, so a case names them just where it needs something else.
    struct Case {
        const char* name;
        std::function<void(TestSetup&)> change;  // to the setup the file holds
        bool enhanced;
        std::string warning;  // among the warnings of the refused start
        float minfrequency = DefaultMinFrequencyMHz;
        bool autoIncrease = false;  // "Use Auto Increase" ticked
    };
    const Case cases[] = {
        {"a custom level of 21 V",
         [](TestSetup& t) {
             // Entry 1 is the one above the limit, and entry 2 at 10 V is acceptable. The warning
             // must therefore name entry 1 and its level of 21.
             t.testmode = testmode::Custom;
             t.customtable[1] = {10.0f, 21.0f};
             t.customtable[2] = {11.0f, 10.0f};
             t.customstepsize = 5;
             t.customdwelltime = 1;
         },
         false, "The run does not start: the level of custom entry 1 is 21, not at least 0 and below 20."},
        {"a single frequency the step buttons took to 510 MHz",
         [](TestSetup& t) {
             t.testmode = testmode::Single;
             t.Currentfreq = 510.0f;
             t.singlelevel = 3.0f;
         },
         true, "Invalid Single Frequency"},
        {"a staircase dwell longer than the dwell timer counts",
         [](TestSetup& t) {
             // With auto increase the levels would climb 1, 2 and 3 V, all of them plain values,
             // so the dwell is what stops the run. It is one second over the limit, which the
             // expected text shows as 2169176 against 2169175.
             t.testmode = testmode::Single;
             t.Currentfreq = 100.0f;
             t.startlevel = 1.0f;
             t.steplevel = 1.0f;
             t.endlevel = 3.0f;
             t.singledwelltime = LongestDwellSeconds + 1;
         },
         true,
         "The run does not start: the single dwell time is 2169176, not at least 0 and at most 2169175.",
         DefaultMinFrequencyMHz, true},
        {"a start below the lowest frequency of the instrument found",
         [](TestSetup& t) {
             // The instrument's lowest frequency is set to 29.97 MHz for this case. The start of
             // 10 MHz lies below it and the finish of 40 MHz above it, so the start is the value
             // at fault.
             t.startfreq = 10.0f;
             t.endfreq = 40.0f;
         },
         false, "Invalid Start Frequency", 29.97f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunBench bench;
        bench.Connect();
        bench.Standard("10", "11", "5", "10", "1");
        bench.surface.setChecked("CheckBox4", c.autoIncrease);
        // The change is made on a copy. The program's own setup stays valid until the block is
        // read back, so the bad value arrives by way of the file text and by no other route.
        TestSetup held = bench.core.setup;
        c.change(held);
        std::vector<std::string> lines;
        WriteSetupBlock(lines, held, bench.core.ansettings);
        bench.core.limits.minfrequency = c.minfrequency;
        // The lines come from the vector filled just above; the path is a name given to the
        // reader.
        LineReader in("/data/f.STP", lines);
        ReadSetupBlock(bench.core, in);
        // Brings the fields into line with the setup just read, so the start does not meet the
        // values that Standard typed earlier.
        bench.core.setupPanel.ShowSetup();
        if (c.enhanced) {
            // The enhanced type is set after the block has been read, so the type held in the
            // block cannot undo it. The ASSERT stops the test if the demo characteristic cannot be
            // read, before a refusal for that reason could be mistaken for the expected one.
            bench.core.setup.testtype = testtype::Enhanced;
            ASSERT_FALSE(
                ReadCdnCharacteristic(TV82_SOURCE_DIR "/scripts/demo/E8201-0042.txt", bench.core.transducer)
                    .error);
        }
        // Sent hands over the frames gathered since it was last called. Calling it here and
        // dropping the result leaves just the frames of the coming start for the checks below.
        bench.Sent();
        bench.op.clear();
        if (c.enhanced)
            bench.core.runs.Button1Click();
        else
            bench.core.runs.button2click();

        const std::vector<std::string> warnings = bench.op.texts("warning");
        EXPECT_NE(std::find(warnings.begin(), warnings.end(), c.warning), warnings.end()) << warnings.size();
        EXPECT_EQ(bench.core.run.endReason, endreason::InvalidConditions);
        EXPECT_EQ(bench.Count(bench.Sent(), OutputOn), 0);
        EXPECT_FALSE(bench.adapter.model().outputOn());
    }
}

// Puts one bad frequency at the first, middle or last place of a three-entry table. The run may go
// as far as the entry before it, then must end with the frequency in its message and the output
// off.
TEST(RunSafety, NoEntryOutsideTheInstrumentsRangeIsEverSent)
{
    struct Case {
        float frequencyMHz;
        int at;  // the entry it takes, 1..3
        // The frequency as the message prints it, with three decimals. The entry holds a float,
        // and the float nearest to 1e30 is 1000000015047466219876688855040, so the message must
        // have room for 31 digits before the point.
        const char* shown;
    } cases[] = {
        {600.0f, 2, "600.000 MHz"},
        {0.0f, 2, "0.000 MHz"},
        {1e30f, 3, "1000000015047466219876688855040.000 MHz"},
        {0.05f, 1, "0.050 MHz"},  // below minfrequency
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        RunBench bench;
        bench.Connect();
        bench.Standard("10", "11", "5", "10", "1");
        std::vector<PreScanEntry> entries{{10.0f, 941}, {10.5f, 942}, {11.0f, 943}};
        // The entry number counts from 1, hence the minus one for the vector. The other two
        // entries keep good frequencies.
        entries[static_cast<size_t>(c.at - 1)].frequencyMHz = c.frequencyMHz;
        FillPreScan(bench, entries);
        bench.core.runs.Button15Click();

        const std::string message = std::string("The Run has Ended. (Frequency Out of Range: ") + c.shown + ").";
        EXPECT_EQ(bench.core.run.endReason, endreason::FrequencyOutOfRange);
        EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{message});
        EXPECT_EQ(bench.surface.text(control::ErrorText), message);
        EXPECT_EQ(bench.surface.colour(control::ErrorPanel), colour::Red);
        const auto frames = bench.Sent();
        // Every frequency sent was an entry before the bad one; the bad one's drive was not sent.
        EXPECT_EQ(CountStarting(frames, "01,06,46,"), c.at == 1 ? 0 : c.at);  // entry 1 goes twice
        EXPECT_EQ(CountStarting(frames, "01,09,49,81,03,"), c.at - 1);
        // A bad first entry must be caught before the output goes on. A later one is met with the
        // output already on, which is why the state at the end is checked as well.
        EXPECT_EQ(bench.Count(frames, OutputOn) > 0, c.at > 1);
        EXPECT_FALSE(bench.adapter.model().outputOn());
        // A frequency of 0 marks a result record that was not written, so the refused entry left
        // no result behind.
        EXPECT_EQ(bench.core.SweepResults[c.at].frequencyMHz, 0.0f);
    }
}

// Calls the frequency command directly in the middle of a healthy pre-scan, past the checks made
// on the setup and on the table. The command itself has to hold the frame back and end the run.
TEST(RunSafety, TheFrequencyCommandRefusesOutOfRangeDuringARunAndEndsIt)
{
    RunBench bench;
    bench.Connect();
    bench.Standard("10", "11", "5", "10", "1");
    bench.OnFirst(RunState::Settling, [&] {
        // Drops the frames the pre-scan has sent so far, so the count two lines down covers this
        // one command.
        bench.Sent();
        bench.core.commands.SetFrequency(750.0f);
        EXPECT_EQ(CountStarting(bench.Sent(), "01,03,47,"), 0);
    });
    // The click returns once the run has ended, so anything that is to happen during the run must
    // be registered before it, and the results can be read straight after it.
    bench.core.runs.button2click();
    EXPECT_EQ(bench.ErrorTexts(),
              std::vector<std::string>{"The Run has Ended. (Frequency Out of Range: 750.000 MHz)."});
    EXPECT_FALSE(bench.adapter.model().outputOn());
}

TEST(RunSafety, TheTestReplaysExactlyTheTableAndNeedsAnEntry)
{
    {
        SCOPED_TRACE("one entry, one dwell");
        RunBench bench;
        bench.Connect();
        bench.Standard("10", "11", "5", "10", "1");
        FillPreScan(bench, {{10.0f, 941}});
        bench.Modulation(1);
        bench.core.runs.Button15Click();
        // This frame goes out once for each point that is dwelt on, so one entry must give exactly
        // one. A second would mean the run had gone on past the table.
        EXPECT_EQ(bench.Count(bench.Sent(), "01,03,4A,40,04"), 1);
        EXPECT_EQ(bench.core.SweepResults[1].frequencyMHz, 10.0f);
        // The record after the last entry stays empty, the other sign that the run stopped at the
        // table's count.
        EXPECT_EQ(bench.core.SweepResults[2].frequencyMHz, 0.0f);
        EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Run has Ended. "});
    }
    {
        SCOPED_TRACE("a pre-scan stopped at its first point");
        RunBench bench;
        bench.Connect();
        bench.Standard("10", "11", "5", "10", "1");
        // Stops the pre-scan while its first point is still settling, before any entry is stored.
        // That leaves a count of 0 and a test button that is not offered.
        bench.OnFirst(RunState::Settling, [&] { bench.core.runs.Button16Click(); });
        bench.core.runs.button2click();
        EXPECT_EQ(bench.core.preScan.preScanCount, 0);
        EXPECT_FALSE(bench.surface.enabled("Button15"));

        bench.op.clear();
        bench.Sent();
        bench.core.runs.Button15Click();  // even so: nothing to replay, the output stays off
        EXPECT_EQ(bench.core.run.endReason, endreason::InvalidConditions);
        EXPECT_EQ(bench.surface.text(control::ErrorText), InvalidConditions);
        const auto frames = bench.Sent();
        EXPECT_EQ(bench.Count(frames, OutputOn), 0);
        EXPECT_EQ(CountStarting(frames, "01,06,46,"), 0);
    }
}

// Compares a run in which one frame fails with a healthy run of the same setup. The stored table
// must come out identical, and the failed frame must show up as one extra write.
TEST(RunSafety, APreScanPointWhoseFramesFailedIsSentAgainNotStored)
{
    // Levels from 2 V to 12 V, so that every point has a set point and a drive of its own.
    const std::vector<std::pair<std::string, std::string>> table{{"10", "2"}, {"100", "12"}};
    RunBench healthy;
    healthy.Connect();
    healthy.Custom(table, "29", "1");
    healthy.core.runs.button2click();
    const std::vector<uint16_t> drives = Drives(healthy.core.preScan);
    // The step is a percentage, so 29 multiplies by 1.29: 10, 12.9, 16.6 and so on up to 98.9 MHz,
    // ten points. The next would be about 127.6, past the last row, so the finish at 100 MHz
    // becomes the eleventh.
    ASSERT_EQ(drives.size(), 11u);

    for (const char* frame : {"01,09,49,80", "01,06,46"}) {  // set point, frequency word
        SCOPED_TRACE(frame);
        RunBench bench;
        bench.Connect();
        bench.Custom(table, "29", "1");
        // The fault starts once the first point is stored, so it strikes while the second is being
        // set up. If that point were stored regardless, it would carry the drive or the frequency
        // of the one before, and the tables would differ.
        bench.When([&] { return bench.core.preScan.preScanCount == 1; }, [&] { bench.adapter.failWrites(frame); });
        bench.core.runs.button2click();

        EXPECT_EQ(Frequencies(bench.core.preScan), Frequencies(healthy.core.preScan));
        EXPECT_EQ(Drives(bench.core.preScan), drives);
        EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Pre-Scan has Ended"});
        // The point whose frame failed was set up once more before it was read.
        EXPECT_EQ(CountStarting(bench.adapter.writes(), frame), CountStarting(healthy.adapter.writes(), frame) + 1);
    }
}

// Answering "No" at the last frequency leaves no further point to go to. The run must end there in
// the normal way, without storing the point and without asking about it again.
TEST(RunSafety, NoAtTheLastFrequencyEndsTheRunWithoutThatPoint)
{
    {
        SCOPED_TRACE("pre-scan");
        RunBench bench(Profile("amplifier.max_drive = 500\n"));  // 10 V is out of reach everywhere
        bench.Connect();
        bench.Standard("10", "11", "5", "10", "1");
        bench.op.defaultAnswer = false;
        bench.core.runs.button2click();
        // The setup gives three points, 10, 10.5 and 11 MHz, and none can reach 10 V with this
        // profile. One question for each makes three, and since every point was skipped the table
        // stays empty.
        EXPECT_EQ(bench.op.texts("confirm"), std::vector<std::string>(3, Question));
        EXPECT_EQ(bench.core.run.endReason, endreason::PreScanComplete);
        EXPECT_EQ(bench.core.preScan.preScanCount, 0);
        EXPECT_FALSE(bench.surface.enabled("Button15"));
    }
    {
        SCOPED_TRACE("test");
        RunBench bench;
        bench.Connect();
        bench.Standard("10", "11", "5", "10", "1");
        FillPreScan(bench, {{10.0f, 941}, {10.5f, 942}, {11.0f, 943}});
        bench.Modulation(1);
        bench.op.defaultAnswer = false;
        // Waits until the third and last point is settling before injecting the reply that raises
        // the question, so the first two points are completed undisturbed.
        bench.When([&] { return bench.core.currentPoint == 3 && bench.core.run.runState == RunState::Settling; },
                   [&] { bench.adapter.model().injectReply({0x01, 0x03, 0xD0, 0x00, 0x04}); });
        bench.core.runs.Button15Click();
        EXPECT_EQ(bench.op.texts("confirm"), std::vector<std::string>{Question});
        EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Run has Ended. "});
        // Two dwells for the two good points. Record 3 stays empty because its point was skipped,
        // and record 4 because the run did not step past the table.
        EXPECT_EQ(bench.Count(bench.Sent(), "01,03,4A,40,04"), 2);
        EXPECT_EQ(bench.core.SweepResults[3].frequencyMHz, 0.0f);
        EXPECT_EQ(bench.core.SweepResults[4].frequencyMHz, 0.0f);
    }
    {
        SCOPED_TRACE("single-frequency pre-scan");
        RunBench bench(Profile("amplifier.max_drive = 500\n"));
        bench.Connect();
        bench.Standard("10", "11", "5", "10", "1");
        bench.core.setup.testmode = testmode::Single;
        bench.surface.setText("Edit6", "10");
        bench.surface.setText("Edit14", "10");
        bench.op.defaultAnswer = false;
        // A way out for the test itself: if the same point kept being asked about, the fourth
        // question would press stop. The run would then end and the check for exactly one question
        // would fail, instead of the test hanging.
        bench.When([&] { return bench.op.texts("confirm").size() > 3; }, [&] { bench.core.runs.Button16Click(); });
        bench.core.runs.button2click();
        EXPECT_EQ(bench.op.texts("confirm"), std::vector<std::string>{Question});
        EXPECT_EQ(bench.core.run.endReason, endreason::PreScanComplete);
        EXPECT_EQ(bench.core.preScan.preScanCount, 0);
        EXPECT_FALSE(bench.adapter.model().outputOn());
    }
}

TEST(RunSafety, ACustomPreScanRunsTheRowsTheGridShowsAndNoFurther)
{
    // Fresh settings fill all thirty entries with 100 MHz at 1 V; the operator types three
    // rows and empties the rows below them, down to the last one or (as when the grid
    // hid it) all but the last one.
    for (const int lastEmptied : {CustomEntries, CustomEntries - 1}) {
        SCOPED_TRACE(lastEmptied);
        RunBench bench;
        bench.Connect();
        // Stands in for the fresh settings. The grid is then filled from these entries, so each
        // row that is not emptied or overwritten still reads 100 MHz at 1 V.
        for (int n = 1; n <= CustomEntries; ++n) bench.core.setup.customtable[n] = {100.0f, 1.0f};
        bench.core.setupPanel.ShowCustomGrid();
        // Clears both columns from row 4 down. In the second round row 30 keeps its 100 MHz at 1
        // V, so there the table has a gap between the third row and the last.
        for (int n = 4; n <= lastEmptied; ++n) {
            bench.surface.setCell("StringGrid1", 0, n, "");
            bench.surface.setCell("StringGrid1", 1, n, "");
        }
        bench.Custom({{"10", "3"}, {"20", "5"}, {"30", "3"}}, "20", "1");
        bench.core.runs.button2click();

        // The sweep ends at the grid's last row, and no target between its rows is 0 V.
        std::string lastRow;
        // Keeps overwriting lastRow with each row that is not empty, so gaps are passed over and
        // the lowest filled row wins. The expectation is read from the grid after the run, not
        // written down for each case.
        for (int n = 1; n <= CustomEntries; ++n)
            if (!bench.surface.cell("StringGrid1", 0, n).empty()) lastRow = bench.surface.cell("StringGrid1", 0, n);
        const std::vector<float> frequencies = Frequencies(bench.core.preScan);
        ASSERT_FALSE(frequencies.empty());
        EXPECT_EQ(FixedPointText(frequencies.back(), 1, 3), lastRow);
        EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Pre-Scan has Ended"});
        // No filled row is below 1 V, so a level taken between two of them cannot be either.
        // Anything lower would mean that an emptied row had been counted as a point at 0 V.
        for (float f : frequencies) EXPECT_GE(TargetLevelOn(bench.core.targetline, f), 1.0) << f;
    }
}

// Start and finish are the same frequency here, so the pre-scan must notice that it is done after
// one point. The whole table is compared, so a second entry at 25 MHz would fail.
TEST(RunSafety, ASingleFrequencyPreScanTakesItsPointOnce)
{
    RunBench bench;
    bench.Connect();
    bench.Standard("10", "11", "5", "10", "1");
    bench.core.setup.testmode = testmode::Single;
    bench.surface.setText("Edit6", "25");
    bench.surface.setText("Edit14", "3");
    bench.core.runs.button2click();
    EXPECT_EQ(Frequencies(bench.core.preScan), std::vector<float>{25.0f});
    EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Pre-Scan has Ended"});
    EXPECT_EQ(bench.core.setup.prescanmode, testmode::Single);
    // A conventional test replays sweeps only: the Single Frequency test is an enhanced one.
    EXPECT_FALSE(bench.surface.enabled("Button15"));
}

TEST(RunSafety, TheTestNeverReplaysAPreScanTakenForAnotherMode)
{
    RunBench bench;
    bench.Connect();
    bench.Custom({{"10", "2"}, {"20", "8"}}, "29", "1");
    FillPreScan(bench, {{10.0f, 941}, {14.0f, 942}, {20.0f, 943}});
    // FillPreScan marks its values as Standard, so the mode is corrected to Custom and the two
    // steps that depend on it are repeated. The ASSERT below confirms that the test is offered
    // before the mode is changed.
    bench.core.setup.prescanmode = testmode::Custom;
    TakeLevellingFromSetup(bench.core.setup, bench.core.preScan);
    bench.core.setupPanel.UpdateTestTypeControls();
    ASSERT_TRUE(bench.surface.enabled("Button15"));

    // Standard mode reached on a detour through the enhanced type, which asks nothing.
    bench.core.setup.testtype = testtype::Enhanced;
    bench.core.setupPanel.Button6Click();
    bench.core.setup.testtype = testtype::Conventional;
    bench.core.setupPanel.UpdateTestTypeControls();
    EXPECT_EQ(bench.core.setup.testmode, testmode::Standard);
    EXPECT_FALSE(bench.surface.enabled("Button15"));

    bench.Sent();
    // Calls the handler although the button is disabled, so the start has to refuse by itself. No
    // frame at all may go out, not just no output.
    bench.core.runs.Button15Click();
    EXPECT_EQ(bench.op.texts("warning").back(),
              "The pre-scan values were not taken for this test mode. Run the pre-scan again.");
    EXPECT_TRUE(bench.Sent().empty());
    EXPECT_EQ(bench.core.SweepResults[1].frequencyMHz, 0.0f);

    // Back in the mode the values were taken in, the test is offered again.
    bench.core.setupPanel.Button3Click();
    EXPECT_TRUE(bench.surface.enabled("Button15"));
}

// The operator enters a guarded field of the setup, keeps the pre-scan (No to the
// guard's question), types and leaves the field.
void KeepPreScanAndType(RunBench& bench, const std::function<void(Surface&)>& type)
{
    // This answer stays in force after the function returns, so a caller that needs "Yes" later
    // has to set it again.
    bench.op.defaultAnswer = false;
    // The order follows the operator's: the question comes on entering the field, the new value is
    // typed next, and leaving the field brings it into the setup. Without the exit call the value
    // would still be waiting on the screen.
    bench.core.setupPanel.ConfirmPreScanChange();
    type(bench.surface);
    bench.core.setupPanel.SetupFieldExit();
    EXPECT_EQ(bench.op.texts("confirm").back(),
              "Changing Test Type will Disable Pre Scan Settings. Continue with Changes ?");
}

TEST(RunSafety, TheTestReplaysAPreScanOnlyAtTheLevelsItsDrivesWereFoundFor)
{
    const std::string refused =
        "The pre-scan values were not taken for this test level. Run the pre-scan again.";
    const auto standard = [](RunBench& b) { b.Standard("10", "11", "5", "10", "1"); };
    const auto custom = [](RunBench& b) { b.Custom({{"10", "5"}, {"20", "10"}}, "29", "1"); };
    // The returned function copies the text and the column, because it is called long after the
    // outer lambda has returned and its parameters are gone.
    const auto level = [](const char* text) { return [=](Surface& s) { s.setText("Edit5", text); }; };
    const auto cell = [](int column, const char* text) {
        return [=](Surface& s) { s.setCell("StringGrid1", column, 2, text); };
    };
    struct Case {
        const char* name;
        std::function<void(RunBench&)> setup;
        std::function<void(Surface&)> change, changeBack;
    } cases[] = {
        {"the Standard level", standard, level("3"), level("10")},
        {"a Custom level", custom, cell(1, "8"), cell(1, "10")},
        // The levels between two rows follow their frequencies too.
        {"a Custom row's frequency", custom, cell(0, "25"), cell(0, "20")},
    };
    // Each case goes round once: pre-scan, change a value and be refused, put the value back and
    // be accepted. The second half shows that the drives were kept through the refusal and did not
    // need a new pre-scan.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunBench bench;
        bench.Connect();
        c.setup(bench);
        bench.core.runs.button2click();
        ASSERT_TRUE(bench.surface.enabled("Button15"));

        KeepPreScanAndType(bench, c.change);
        EXPECT_FALSE(bench.surface.enabled("Button15"));
        bench.op.clear();
        bench.Sent();
        bench.core.runs.Button15Click();
        EXPECT_EQ(bench.op.texts("warning"), std::vector<std::string>{refused});
        EXPECT_TRUE(bench.Sent().empty());  // the output never went on
        EXPECT_EQ(bench.core.SweepResults[1].frequencyMHz, 0.0f);
        EXPECT_EQ(bench.core.run.endReason, endreason::InvalidConditions);

        // Set back to what the pre-scan was levelled for, the test is offered and records
        // the levels the drives were found for.
        KeepPreScanAndType(bench, c.changeBack);
        EXPECT_TRUE(bench.surface.enabled("Button15"));
        bench.op.clear();
        bench.core.runs.Button15Click();
        EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Run has Ended. "});
        const PreScanTable& preScan = bench.core.preScan;
        // Guards the loop below, which would pass without checking anything if the table were
        // empty.
        ASSERT_GT(preScan.preScanCount, 1);
        for (int i = 1; i <= preScan.preScanCount; ++i) {
            EXPECT_EQ(bench.core.SweepResults[i].frequencyMHz, preScan[i].frequencyMHz) << i;
            EXPECT_EQ(bench.core.SweepResults[i].recordedLevelVolts, preScan[i].levelVolts) << i;
        }
    }
}

TEST(RunSafety, AFinishBroughtInAfterThePreScanEndsTheTestWhereItsLevelsStillHold)
{
    // The pre-scan stores 10, 10.5 and 11 MHz at 10 V. A finish of 10.5 MHz ends the test
    // there; one of 10.7 MHz ends it at 11 MHz, where the setup holds no level.
    for (const auto& [finish, replayed] : {std::pair{"10.5", 2}, std::pair{"10.7", 0}}) {
        SCOPED_TRACE(finish);
        RunBench bench;
        bench.Connect();
        bench.ShortPreScan();
        KeepPreScanAndType(bench, [&](Surface& s) { s.setText("Edit4", finish); });
        EXPECT_EQ(bench.surface.enabled("Button15"), replayed > 0);
        bench.op.clear();
        bench.Sent();
        bench.core.runs.Button15Click();
        EXPECT_EQ(bench.Count(bench.Sent(), OutputOn) > 0, replayed > 0);
        for (int i = 1; i <= 3; ++i) {
            const ResultRecord& record = bench.core.SweepResults[i];
            EXPECT_EQ(record.frequencyMHz > 0, i <= replayed) << i;
            if (i <= replayed) {
                EXPECT_EQ(record.recordedLevelVolts, 10.0f) << i;
            }
        }
    }
}

TEST(RunSafety, TheValuesOfACustomRowTypedButNotLeftAreNotReplayed)
{
    // The test's own validation reads the grid: a level typed there and never left is read
    // before the output goes on.
    RunBench bench;
    bench.Connect();
    bench.Custom({{"10", "5"}, {"20", "10"}}, "29", "1");
    bench.core.runs.button2click();
    // Types the level without the exit call, so the setup still holds 10 V when the button is
    // pressed. The comparison with the pre-scan must come after the start has read the grid; done
    // earlier, it would find nothing changed and let the run begin.
    bench.surface.setCell("StringGrid1", 1, 2, "8");
    bench.op.clear();
    bench.Sent();
    bench.core.runs.Button15Click();
    EXPECT_EQ(bench.op.texts("warning"),
              std::vector<std::string>{
                  "The pre-scan values were not taken for this test level. Run the pre-scan again."});
    EXPECT_EQ(bench.Count(bench.Sent(), OutputOn), 0);
    EXPECT_EQ(bench.core.SweepResults[1].frequencyMHz, 0.0f);
    EXPECT_EQ(bench.core.run.endReason, endreason::InvalidConditions);
}

TEST(RunSafety, PreScanValuesAreSavedOnlyWithASetupThatLevelsThemAsTheyWere)
{
    const auto standard = [](RunBench& b) { b.Standard("10", "11", "5", "10", "1"); };
    const auto custom = [](RunBench& b) { b.Custom({{"10", "5"}, {"20", "10"}}, "29", "1"); };
    const auto level = [](const char* text) { return [=](Surface& s) { s.setText("Edit5", text); }; };
    const auto customLevel = [](const char* text) {
        return [=](Surface& s) { s.setCell("StringGrid1", 1, 2, text); };
    };
    struct Case {
        const char* name;
        std::function<void(RunBench&)> setup;
        std::function<void(Surface&)> change, changeBack;
    } cases[] = {
        {"standard", standard, level("3"), level("10")},
        {"custom", custom, customLevel("8"), customLevel("10")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const std::string file = temp.folder() + "values.PSC";
        RunBench bench;
        bench.Connect();
        test::ScriptedFileChooser chooser;
        FileMenu menu{DocumentScopeOf(bench.core), bench.core.settings, chooser};
        c.setup(bench);
        bench.core.runs.button2click();
        // A copy, since the table in the core is cleared and loaded again further down and the
        // loaded values are compared with these.
        const PreScanTable levelled = bench.core.preScan;

        // Saved with this setup, the values would load back as found for its level.
        KeepPreScanAndType(bench, c.change);
        bench.op.clear();
        chooser.answers = {file};
        menu.PreScans2Click();
        EXPECT_EQ(
            bench.op.texts("warning"),
            std::vector<std::string>{"The pre-scan values were not taken for this test level: they are not "
                                     "saved with this setup. Run the pre-scan again."});
        // The refusal must come before the file dialog opens, so the operator is not asked for a
        // name that will not be used. The prepared answer therefore stays in the chooser.
        EXPECT_TRUE(chooser.requests.empty());
        EXPECT_FALSE(std::filesystem::exists(file));

        KeepPreScanAndType(bench, c.changeBack);
        // Saves with the answer left over from the refused attempt. The file must exist now that
        // the level is back to the one the drives were found for.
        menu.PreScans2Click();
        ASSERT_TRUE(std::filesystem::exists(file));

        // Loaded back over another setup, they are the levels of the file's setup: the test
        // runs them, and is not offered once the level changes.
        bench.core.runs.ClearPreScan();
        // A setup with another range and another level, 50 to 60 MHz at 3 V. If loading kept any
        // of it, the levels below would not match and the test would not be offered.
        bench.Standard("50", "60", "5", "3", "1");
        chooser.answers = {file};
        menu.PreScans1Click();
        ASSERT_EQ(bench.core.preScan.preScanCount, levelled.preScanCount);
        for (int i = 1; i <= levelled.preScanCount; ++i)
            EXPECT_EQ(bench.core.preScan[i].levelVolts, levelled[i].levelVolts) << i;
        EXPECT_TRUE(bench.surface.enabled("Button15"));
        bench.op.clear();
        bench.core.runs.Button15Click();
        EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Run has Ended. "});
        // Checks the last entry's record, which shows that the loaded table was replayed to its
        // end at its original level.
        EXPECT_EQ(bench.core.SweepResults[levelled.preScanCount].recordedLevelVolts,
                  levelled[levelled.preScanCount].levelVolts);
        KeepPreScanAndType(bench, c.change);
        EXPECT_FALSE(bench.surface.enabled("Button15"));
    }
}

TEST(RunSafety, PreScanValuesGivenUpForAnotherModeAreNotSavedAsItsOwn)
{
    // "Yes" to the invalid-data question keeps the Custom values but no mode for them;
    // saved with the Standard setup, they would load back as Standard values.
    TempFolder temp;
    RunBench bench;
    bench.Connect();
    test::ScriptedFileChooser chooser;
    FileMenu menu{DocumentScopeOf(bench.core), bench.core.settings, chooser};
    bench.Custom({{"10", "5"}, {"20", "10"}}, "29", "1");
    bench.core.runs.button2click();
    bench.op.defaultAnswer = true;
    bench.core.setupPanel.Button6Click();
    bench.core.setupPanel.Button6Click();
    // Fixes the state the test is about: Standard mode is set while the values found for Custom
    // are still in the table. Without values the save could be refused for a different reason.
    ASSERT_EQ(bench.core.setup.testmode, testmode::Standard);
    ASSERT_GT(bench.core.preScan.preScanCount, 0);

    bench.op.clear();
    chooser.answers = {temp.folder() + "values.PSC"};
    menu.PreScans2Click();
    EXPECT_EQ(
        bench.op.texts("warning"),
        std::vector<std::string>{"The pre-scan values were not taken for this test mode: they are not saved "
                                 "with this setup. Run the pre-scan again."});
    // The chooser had a name ready, so a save that went ahead would have left this file behind.
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "values.PSC"));
}

TEST(RunSafety, TheSetPointQuestionIsAskedAgainInTheNextRun)
{
    RunBench bench;
    bench.Connect();
    bench.Standard("10", "11", "5", "10", "1");
    for (int run = 1; run <= 2; ++run) {
        bench.OnFirst(RunState::Settling,
                      [&] { bench.adapter.model().injectReply({0x01, 0x03, 0xD0, 0x00, 0x04}); });
        bench.core.runs.button2click();
        // The recorded questions are not cleared between the runs, so one is expected after the
        // first and two after the second. A flag left over from the first run would keep the count
        // at one.
        EXPECT_EQ(bench.op.texts("confirm"), std::vector<std::string>(static_cast<size_t>(run), Question));
    }
}

TEST(RunSafety, APreScanFillingItsTableAtTheFinishEndsNormally)
{
    // Start 5 MHz in 0.2 % steps: entry 2000 is the finish, halfway into the 1999th step.
    float frequency = 5.0f;
    // Entry 1 is the start, and 1998 steps of 0.2 % lead to entry 1999 at about 271 MHz, well
    // below the 500 MHz given as the limit. Multiplying by 1.001 puts the finish half a step
    // further on, so it falls on entry 2000.
    for (int entry = 1; entry < PreScanCapacity - 1; ++entry) frequency = StepFrequency(frequency, 500.0f, 0.2f).frequencyMHz;
    const std::string finish = std::to_string(frequency * 1.001f);

    RunBench bench(Profile("levelling_ms = 10\n"));
    bench.Connect();
    bench.Standard("5", finish, "0.2", "10", "1");
    bench.core.runs.button2click();
    // The table is full at the same moment as the finish is reached. The finish has to win: the
    // run ends as complete, not as one that ran out of room.
    EXPECT_EQ(bench.core.preScan.preScanCount, PreScanCapacity);
    EXPECT_EQ(bench.core.preScan[PreScanCapacity].frequencyMHz, bench.core.setup.endfreq);
    EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Pre-Scan has Ended"});
}

TEST(RunSafety, InvalidConditionsAreShownButDoNotTakeTheLinkDown)
{
    RunBench bench;
    bench.Connect();
    // Hidden beforehand so that a refused start which brought the button up would be seen by the
    // check at the end.
    bench.surface.setVisible("Button11", false);
    bench.Standard("600", "700", "5", "10", "1");
    for (int press = 1; press <= 5; ++press) {
        bench.op.clear();
        bench.core.runs.button2click();
        const std::vector<std::string> warnings = bench.op.texts("warning");
        EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Invalid Start Frequency"), warnings.end());
        EXPECT_EQ(bench.surface.text(control::ErrorText), InvalidConditions);
    }
    EXPECT_TRUE(bench.core.link.instrumentPresent);
    // Five refused starts leave the count at 1, so repeated presses do not add up towards losing
    // the link.
    EXPECT_EQ(bench.core.link.linkErrorCount, 1);
    EXPECT_FALSE(bench.surface.visible("Button11"));
    EXPECT_EQ(bench.Count(bench.Sent(), OutputOn), 0);
}

// Tries the lock from inside a running pre-scan and again after it. During the run, events of
// locked controls must not get through; afterwards the controls follow the rules for the current
// setup and table.
TEST(RunSafety, ARunLocksWhatChangesTheSetupOrOpensADialogAndGivesItBack)
{
    RunBench bench;
    bench.Connect();
    test::RecordingWindows windows;
    test::ScriptedFileChooser chooser;
    MainScreen screen(bench.core, windows, chooser);
    bench.Standard("10", "11", "5", "10", "1");
    EventTable& events = screen.events();

    bench.OnFirst(RunState::Settling, [&] {
        // Goes through the program's own list, so a control added to it is covered here without a
        // change to the test.
        for (const char* control : RunLockedControls) EXPECT_FALSE(bench.surface.enabled(control)) << control;
        // Fires events straight at the table as well, because a disabled control alone would not
        // prove that its handler is out of reach. fire returns false when the event was not passed
        // on.
        for (const auto& [control, event] : std::vector<std::pair<const char*, Event>>{
                 {"Button3", Event::Click},      // CUSTOM
                 {"CustomScan1", Event::Click},  // the Mode menu
                 {"Edit2", Event::Exit},         // a setup field
                 {"Button2", Event::Click},      // PRE-SCAN inside the pre-scan
                 {"Title1", Event::Click},       // an input box
                 {"Label20", Event::Click},
                 {"About1", Event::Click},  // modal windows
                 {"FileSettings1", Event::Click},
                 {"PreScans1", Event::Click},  // a file dialog
             })
            EXPECT_FALSE(events.fire(control, event)) << control;
        EXPECT_FALSE(events.fireCell("StringGrid1", 0, 1));
        // The run's own controls stay live.
        EXPECT_TRUE(events.fire("Button10", Event::Click));
        EXPECT_TRUE(events.fire("Button10", Event::Click));
    });
    bench.core.runs.button2click();

    // Looks at the effects, not just at the return values: the mode is unchanged, no window, file
    // dialog or input box was opened, and the pre-scan still stored its three points.
    EXPECT_EQ(bench.core.setup.testmode, testmode::Standard);
    EXPECT_TRUE(windows.requests.empty());
    EXPECT_TRUE(chooser.requests.empty());
    EXPECT_TRUE(bench.op.texts("input").empty());
    EXPECT_EQ(bench.core.preScan.preScanCount, 3);

    // The end gives back by the program's own rules, not by what was there before.
    EXPECT_TRUE(bench.surface.enabled("Button2"));
    EXPECT_TRUE(bench.surface.enabled("Button15"));   // entries to replay
    EXPECT_FALSE(bench.surface.enabled("Button4"));   // SINGLE: not for the conventional test
    EXPECT_FALSE(bench.surface.enabled("Button1"));   // the enhanced TEST
    EXPECT_FALSE(bench.surface.enabled("SaveResults1"));  // no results file saved yet
    EXPECT_TRUE(bench.surface.enabled("Button3"));
    EXPECT_TRUE(bench.surface.enabled("Edit2"));
    EXPECT_TRUE(events.fire("About1", Event::Click));
    // The same event that was turned away during the run now opens its window. It is the one
    // request recorded, which confirms that none slipped through earlier.
    EXPECT_EQ(windows.requests, std::vector<std::string>{"showModal AboutBox"});
}

// The instrument falls silent after the first stored point, for 20 s or for 1000 s, against a
// bound of 25 s. The shorter silence must be ridden out and the pre-scan completed; the longer one
// must end the run.
TEST(RunSafety, TheWatchdogEndsASilentRunAfterItsTimeAndNotBefore)
{
    for (const int silentSeconds : {20, 1000}) {
        SCOPED_TRACE(silentSeconds);
        RunBench bench;
        bench.Connect();
        bench.core.runs.SetInstrumentTimeout(25);
        bench.Standard("10", "11", "5", "10", "1");
        int64_t silentFromNs = 0;
        // Notes the moment on the fake clock at which the silence starts, since the bound has to
        // be measured from there and not from the start of the run.
        bench.When([&] { return bench.core.preScan.preScanCount == 1; },
                   [&] {
                       silentFromNs = bench.clock.monotonicNanoseconds();
                       bench.adapter.setSilent(true);
                   });
        // The test for 0 keeps this from firing before the silence has begun. The LL suffix makes
        // the product 64 bits wide: 1000 s is 10^12 ns, which does not fit in 32 bits.
        bench.When([&] { return silentFromNs != 0 && bench.clock.monotonicNanoseconds() - silentFromNs > silentSeconds * 1'000'000'000LL; },
                   [&] { bench.adapter.setSilent(false); });
        bench.core.runs.button2click();

        if (silentSeconds < 25) {
            // Below the bound the run simply keeps polling.
            EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Pre-Scan has Ended"});
            EXPECT_EQ(bench.core.preScan.preScanCount, 3);
        } else {
            EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"Instrument Not Responding"});
            // The end has to fall between 25 and 30 s after the silence began: not before the
            // bound, and soon after it. The adapter is still silent then, as 1000 s have not
            // passed, yet the output must be off.
            const double endedAfterS = static_cast<double>(bench.clock.monotonicNanoseconds() - silentFromNs) / 1e9;
            EXPECT_GT(endedAfterS, 25.0);
            EXPECT_LT(endedAfterS, 30.0);
            EXPECT_FALSE(bench.adapter.model().outputOn());
        }
    }
}

}  // namespace
}  // namespace tv82
