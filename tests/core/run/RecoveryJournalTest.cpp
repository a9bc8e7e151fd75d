// The recovery journals of whole runs on the fake clock against the simulated
// instrument: what a run leaves on disk gives back the file the program would have
// saved, what a kill in the middle leaves, and when a journal goes away.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RunBench.h"
#include "app/CoreScopes.h"
#include "calibration/CdnDataFile.h"
#include "files/SetupFiles.h"
#include "run/RunJournal.h"
#include "storage/JournalFile.h"
#include "storage/ResultsFile.h"
#include "storage/TextFile.h"
#include "support/TempFolder.h"

namespace tv82 {
namespace {

using test::RunBench;
using test::TempFolder;

// Each test gets its own folder and bench, with the journal enabled and the instrument connected
// before the body runs. Members are built in the order they are declared and destroyed in reverse,
// so temp must stay ahead of bench: the core whose settings point into the folder is gone before
// the folder object is.
class RecoveryJournalRun : public ::testing::Test {
protected:
    RecoveryJournalRun()
    {
        // Both paths lie in the temporary folder, and they are set before Connect so that no run
        // can start with other ones.
        bench.core.settings.userdatapath = temp.folder() + "data/";
        bench.core.settings.resultspath = temp.folder() + "results/";
        bench.core.settings.readFromFile = true;
        bench.core.journal.Enable();
        bench.Connect();
    }

    std::filesystem::path journal(JournalKind kind) const { return bench.core.journal.PathOf(kind); }

    RecoveredRun recovered(JournalKind kind) const
    {
        // EXPECT is used because ASSERT can't stand in a function that returns a value. When the
        // journal can't be read, an empty run is returned, so the caller fails its own checks
        // instead of reading through an empty optional.
        JournalRead read = ReadJournalFile(journal(kind));
        EXPECT_TRUE(read.run) << read.problem;
        return read.run ? std::move(*read.run) : RecoveredRun{};
    }

    // The results file the program saves now, dated as the journal dates the run.
    std::string savedResults(const std::string& name)
    {
        bench.core.session.clockText = RunStartText(bench.core);
        // The save returns something false when it succeeds. Saving the journaled records also
        // removes their journal, so a test has to call recovered() before it calls this.
        EXPECT_FALSE(SaveResultsFile(bench.core, temp.folder() + name));
        return TempFolder::read(temp.path() / name);
    }

    TempFolder temp;
    RunBench bench;
};

TEST_F(RecoveryJournalRun, APreScanAndATestLeaveJournalsOfTheFilesTheProgramSaves)
{
    // The sweep has three entries, 10, 10.5 and 11 MHz, since the last 5 % step is cut off at the
    // finish.
    bench.Standard("10", "11", "5", "10", "1");
    bench.core.runs.button2click();
    ASSERT_EQ(bench.core.preScan.preScanCount, 3);
    const RecoveredRun preScan = recovered(JournalKind::PreScan);
    EXPECT_EQ(preScan.endReason, endreason::PreScanComplete);

    bench.core.runs.Button15Click();
    ASSERT_EQ(RecordedRows(bench.core.SweepResults, bench.core.currentPoint), 3);
    const RecoveredRun test = recovered(JournalKind::Results);
    EXPECT_EQ(test.endReason, endreason::Ended);

    // Both journals were read into memory above, because each of the saves from here on removes
    // the journal of what it saves. The comparison is byte for byte, so line ends and the date
    // must agree too.
    ASSERT_FALSE(SavePreScanFile(bench.core, temp.folder() + "p.PSC"));
    EXPECT_EQ(JoinLinesCrLf(RecoveredFileLines(preScan)), TempFolder::read(temp.path() / "p.PSC"));
    EXPECT_EQ(JoinLinesCrLf(RecoveredFileLines(test)), savedResults("r.RF"));
    // Saved, the records need no journal any more.
    EXPECT_FALSE(std::filesystem::exists(journal(JournalKind::PreScan)));
    EXPECT_FALSE(std::filesystem::exists(journal(JournalKind::Results)));
}

// What a kill leaves: the journal as it stands at that moment, read back after.
TEST_F(RecoveryJournalRun, AKillMidwayLeavesEveryPointWhoseDwellWasWhole)
{
    bench.Standard("10", "12", "5", "10", "2");
    bench.core.runs.button2click();
    // The event below waits for point 4. With fewer entries it would never fire and atKill would
    // stay empty, so the test stops here instead.
    ASSERT_GE(bench.core.preScan.preScanCount, 4);

    std::string atKill;
    ResultTable recordedThen;
    bench.When([&] { return bench.core.currentPoint == 4 && bench.core.runs.State() == RunState::Dwelling; },
               [&] {
                   // The journal's thread has written what the run gave it by now.
                   bench.core.journal.WaitUntilWritten();
                   // The run goes on to its normal end after this event and the journal grows with
                   // it. The bytes and the result table are therefore copied now, as they stand
                   // during the dwell of point 4.
                   atKill = ReadFileBytes(journal(JournalKind::Results), journalfile::Kind).bytes;
                   recordedThen = bench.core.SweepResults;
               });
    bench.core.runs.Button15Click();

    const JournalRead read = ReadJournal(atKill);
    ASSERT_TRUE(read.run) << read.problem;
    // No end had been written when the copy was taken, so the reason is empty. That is how a
    // killed run differs from a stopped one.
    EXPECT_FALSE(read.run->endReason);
    const std::vector<std::string> lines = RecoveredFileLines(*read.run);
    ASSERT_EQ(RecoveredCount(*read.run), 3);  // point 4 was dwelling: it is not kept
    // The recovered rows are the last three lines. With 10 lines in all, points 1, 2 and 3 are
    // lines[7], lines[8] and lines[9].
    for (int point = 1; point <= 3; ++point)
        EXPECT_EQ(lines[lines.size() - 3 + static_cast<size_t>(point) - 1], ResultRowText(recordedThen[point]));
    // The comparison starts at the opening bracket, so the text ahead of it is left unchecked.
    EXPECT_EQ(RecoveredSummary(*read.run).substr(RecoveredSummary(*read.run).find('(')),
              "(3 points; the program stopped before the test ended)");
}

TEST_F(RecoveryJournalRun, APointStoppedInItsDwellIsKeptAsTheResultsFileKeepsIt)
{
    bench.Standard("10", "12", "5", "10", "5");
    bench.core.runs.button2click();
    // The stop comes inside the dwell of point 2. The run still ends in order, so that point is
    // recorded and the count is 2, while a kill at the same moment would drop the point.
    bench.When([&] { return bench.core.currentPoint == 2 && bench.core.runs.State() == RunState::Dwelling; },
               [&] { bench.core.runs.Button16Click(); });
    bench.core.runs.Button15Click();
    const RecoveredRun test = recovered(JournalKind::Results);
    EXPECT_EQ(test.endReason, endreason::StoppedByUser);
    EXPECT_EQ(RecoveredCount(test), 2);
    EXPECT_EQ(JoinLinesCrLf(RecoveredFileLines(test)), savedResults("stopped.RF"));
}

TEST_F(RecoveryJournalRun, OnlySavingTheJournaledRecordsRemovesTheJournalAndANewRunReplacesIt)
{
    bench.Standard("10", "11", "5", "10", "1");
    bench.core.runs.button2click();
    bench.core.runs.Button15Click();
    // Display > Clear: the records in memory are no longer the journal's.
    bench.core.runs.ClearResults();
    // This save succeeds but holds none of the journaled records, so the journal has to survive as
    // the only copy of them.
    savedResults("cleared.RF");
    EXPECT_TRUE(std::filesystem::exists(journal(JournalKind::Results)));

    // The clock is moved so that the start time read below can only come from the new run, not
    // from the journal that was left in place above.
    bench.clock.setLocal({2014, 3, 6, 10, 0, 0});
    bench.core.runs.Button15Click();
    EXPECT_EQ(recovered(JournalKind::Results).started, "6 March 2014 10:00");
    savedResults("again.RF");
    EXPECT_FALSE(std::filesystem::exists(journal(JournalKind::Results)));
}

TEST_F(RecoveryJournalRun, SavedResultsOfATestOverTheJournaledPreScanTakeThatJournalToo)
{
    for (const bool replacedByAFile : {false, true}) {
        SCOPED_TRACE(replacedByAFile ? "pre-scan values opened from a file" : "the journaled pre-scan");
        bench.Standard("10", "11", "5", "10", "1");
        bench.core.runs.button2click();
        // As File > Open Pre-Scan leaves it: the journal's values are no longer in memory.
        if (replacedByAFile) bench.core.journal.PreScanReplaced();
        bench.core.runs.Button15Click();
        savedResults("r.RF");
        EXPECT_FALSE(std::filesystem::exists(journal(JournalKind::Results)));
        // The pre-scan journal goes with the results only while its values are the ones in memory.
        // After PreScanReplaced they exist nowhere else, so that journal must stay.
        EXPECT_EQ(std::filesystem::exists(journal(JournalKind::PreScan)), replacedByAFile);
    }
}

TEST_F(RecoveryJournalRun, AJournalThatCannotBeWrittenLeavesTheRunAsItIsAndIsToldAtTheEnd)
{
    // A plain file stands where the path needs a folder, so nothing can be created below it. The
    // path changes after the fixture has enabled the journal and still takes effect.
    bench.core.settings.userdatapath = temp.write("file", "").string() + "/data/";
    bench.Standard("10", "11", "5", "10", "1");
    bench.core.runs.button2click();
    EXPECT_EQ(bench.core.preScan.preScanCount, 3);
    bench.core.runs.Button15Click();
    EXPECT_EQ(RecordedRows(bench.core.SweepResults, bench.core.currentPoint), 3);
    EXPECT_EQ(bench.ErrorTexts(), (std::vector<std::string>{"The Pre-Scan has Ended", "The Run has Ended. "}));
    const std::vector<std::string> warnings = bench.op.texts("warning");
    // One warning for each of the two runs: the failure is told once at the end, not at every
    // point.
    ASSERT_EQ(warnings.size(), 2u);
    for (const std::string& warning : warnings)
        EXPECT_NE(warning.find("could not be written"), std::string::npos) << warning;
    // Told after the end's own message.
    EXPECT_EQ(bench.op.shown.back().kind, "warning");
}

TEST_F(RecoveryJournalRun, ASingleFrequencyRunKeepsItsOwnRecordsInTimeOrder)
{
    bench.core.setup.testtype = testtype::Enhanced;
    // The enhanced test is refused without a CDN characteristic, so the file must load before the
    // run is started.
    ASSERT_FALSE(ReadCdnCharacteristic(TV82_SOURCE_DIR "/scripts/demo/E8201-0042.txt", bench.core.transducer).error);
    bench.core.setupPanel.UpdateTestTypeControls();
    bench.Standard("100", "120", "1", "1", "1");
    // Standard() sets the test mode to Standard, so the switch to Single has to come after it.
    bench.core.setup.testmode = testmode::Single;
    bench.surface.setChecked("CheckBox4", true);
    for (const auto& [field, text] : {std::pair{"Edit6", "100"}, {"Edit14", "5"}, {"Edit10", "1"}, {"Edit11", "1"},
                                      {"Edit12", "3"}, {"Edit9", "1"}})
        bench.surface.setText(field, text);
    bench.core.setupPanel.ValidateSingle();
    bench.core.runs.Button1Click();

    const RecoveredRun single = recovered(JournalKind::Results);
    ASSERT_EQ(RecoveredCount(single), 3);
    // The rows are compared with SingleResults, the table a single frequency run fills, and as
    // text, which is the form they take in a file.
    for (int point = 1; point <= 3; ++point)
        EXPECT_EQ(ResultRowText((*single.results)[point]), ResultRowText(bench.core.SingleResults[point]));
}

}  // namespace
}  // namespace tv82
