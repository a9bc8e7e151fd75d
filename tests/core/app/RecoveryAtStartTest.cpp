// The window's first start finding the journal of a test the last session did not save:
// the question, then the results loaded as an opened file and offered for saving.
#include <filesystem>
#include <string>
#include <vector>

#include "archive/ImportResults.h"
#include "core/app/ShellFixture.h"
#include "core/storage/SampleSetup.h"
#include "storage/JournalFile.h"
#include "storage/RecoveryJournal.h"
#include "storage/ResultsFile.h"

namespace tv82::test {
namespace {

// Compared word for word, so it is tied to the fixture's journal: the date is the header's, and
// the 2 is the number of point lines written after it.
constexpr const char* Question =
    "The results of a test started 5 March 2014 09:07 (2 points; the program stopped before the test ended) were "
    "not saved. Recover them? (No discards them.)";

// Puts a two-point results journal on disk in the constructor, so a test has only to queue the
// operator's answers and call start().
class RecoveryAtStart : public ShellFixture {
protected:
    RecoveryAtStart()
    {
        // Replaces the settings file ShellBench wrote, so singlelevel=5 is repeated to keep the
        // not-calibrated warning away; userdatapath names the data folder that the journal is
        // written to below.
        folder.write("TV82.INI", "[Data]\r\nsinglelevel=5\r\nuserdatapath=" + folder.folder() + "data/\r\n");
        core.journal.Enable();
        screen.offerRecoveryAtStart = true;
        // Points count from 1. Point 1 gets 11 MHz and eutFault 0, point 2 gets 12 MHz and
        // eutFault 1, so the run as a whole has a fault to report.
        for (int point = 1; point <= 2; ++point) {
            records[point].frequencyMHz = 10.0f + static_cast<float>(point);
            records[point].recordedLevelVolts = 3.0f;
            records[point].eutFault = static_cast<uint16_t>(point - 1);
            records[point].channelMax = {2.5f, 1.25f, 0.5f, 4.0f};
        }
        std::string text = JournalHeader(
            JournalKind::Results, "5 March 2014 09:07",
            ResultsFileLines({"5 March 2014 09:07", "Recovered title", "", {}}, SampleSetup(), SampleChannels(),
                             records, 0));
        for (int point = 1; point <= 2; ++point) text += JournalPointLine(point, records[point]);
        folder.write("data/" + std::string(ResultsJournalName), text);
        // Keeps copies, because the path and the lines arrive as references and are checked after
        // the call has returned.
        screen.journalRecovered = [this](JournalKind kind, const std::filesystem::path& from,
                                         const std::vector<std::string>& lines) {
            handed.push_back({kind, from, lines});
        };
    }

    std::filesystem::path journal() const { return folder.path() / "data" / ResultsJournalName; }

    ResultTable records;
    // What the window is handed to archive.
    struct Recovered {
        JournalKind kind;
        std::filesystem::path journal;
        std::vector<std::string> lines;
    };
    std::vector<Recovered> handed;
};

// With yes and a file name both queued, the whole path runs inside start(): question, load, Save
// As, then removal of the journal.
TEST_F(RecoveryAtStart, YesLoadsTheResultsAndSavingThemRemovesTheJournal)
{
    operatorBox.answers = {true};
    fileChooser.answers = {folder.folder() + "kept.RF"};
    start();

    EXPECT_EQ(operatorBox.texts("confirm"), std::vector<std::string>{Question});
    EXPECT_EQ(core.currentPoint, 2);
    EXPECT_EQ(core.resultsFile.title, "Recovered title");
    // Rows are compared as results file text, at index 2 because the table is used from 1.
    EXPECT_EQ(ResultRowText(core.SweepResults[2]), ResultRowText(records[2]));
    EXPECT_EQ(surface.text("Label50"), "File : kept.RF");
    // Stops the test here if nothing was requested, since the next line indexes the first request.
    ASSERT_EQ(fileChooser.requests.size(), 1u);
    EXPECT_EQ(fileChooser.requests[0].kind, "save");
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "kept.RF"));
    EXPECT_FALSE(std::filesystem::exists(journal()));
}

// No file name is queued, so Save As is cancelled; the results are handed on all the same.
TEST_F(RecoveryAtStart, RecoveredResultsAreHandedOnToBeArchivedAsTheRecoverCommandArchivesThem)
{
    operatorBox.answers = {true};
    start();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].kind, JournalKind::Results);
    EXPECT_EQ(handed[0].journal, journal());

    // The lines are joined again with CR LF to give the file's bytes, which the archived run must
    // hold unchanged.
    const std::string bytes = JoinLinesCrLf(handed[0].lines);
    const archive::ArchivedRun run = archive::RecoveredJournalRun(
        true, handed[0].journal.string(), bytes, SetupLimits{DefaultMinFrequencyMHz, MaxLevelVolts},
        {"station-1", "ann", "1.29"}, LocalDateTime{2026, 3, 1, 9, 0, 0});
    EXPECT_EQ(run.kind, archive::runkind::Recovered);
    EXPECT_EQ(run.title, "Recovered title");
    // Comes from the journal's 5 March 2014 09:07 with the seconds as 00, not from the 2026 time
    // passed in above.
    EXPECT_EQ(run.started, "2014-03-05 09:07:00");
    ASSERT_EQ(run.rows.size(), 2u);
    // True because of point 2 alone; point 1 has eutFault 0.
    EXPECT_TRUE(run.eutFault());
    ASSERT_NE(run.file(archive::filerole::Results), nullptr);
    EXPECT_EQ(run.file(archive::filerole::Results)->bytes, bytes);
}

TEST_F(RecoveryAtStart, ResultsRecoveredAndNotSavedKeepTheirJournalUntilSaved)
{
    operatorBox.answers = {true};
    start();  // Save As cancelled
    EXPECT_EQ(core.currentPoint, 2);
    EXPECT_EQ(surface.text("Label50"), "File : (recovered, not saved)");
    EXPECT_TRUE(std::filesystem::exists(journal()));

    // The second save goes through the menu handler, and the journal must go then, not when the
    // results were loaded.
    fileChooser.answers = {folder.folder() + "later.RF"};
    screen.fileMenu().Results3Click();
    EXPECT_FALSE(std::filesystem::exists(journal()));
    EXPECT_EQ(surface.text("Label50"), "File : later.RF");
}

TEST_F(RecoveryAtStart, NoDiscardsTheJournalAndLoadsNothing)
{
    operatorBox.answers = {false};
    start();
    EXPECT_EQ(operatorBox.texts("confirm"), std::vector<std::string>{Question});
    // Would be 11 if the first recovered point had been loaded.
    EXPECT_EQ(core.SweepResults[1].frequencyMHz, 0.0f);
    EXPECT_TRUE(fileChooser.requests.empty());
    EXPECT_FALSE(std::filesystem::exists(journal()));
    EXPECT_TRUE(handed.empty());
}

// The base constructor runs first and writes a good journal; this one then overwrites it with text
// that has no journal header.
class DamagedJournalAtStart : public RecoveryAtStart {
protected:
    DamagedJournalAtStart() { folder.write("data/" + std::string(ResultsJournalName), "not a journal\n"); }

    // The damaged text holds no date, so the one in the name has to come from the fixture's clock,
    // down to the second.
    const std::filesystem::path aside =
        folder.path() / "data" / "Unsaved Results (damaged 2014-03-05 09-07-00).journal";
    // Must stay declared after aside: members are initialised in order of declaration, and this
    // text uses the file name from aside.
    const std::string question =
        "The recovery journal \"" + journal().string() +
        "\" cannot be read: it is not a recovery journal this program can read. Set it "
        "aside as \"" +
        aside.filename().string() + "\"? (No leaves it as it is; the next run replaces it.)";
};

TEST_F(DamagedJournalAtStart, YesSetsItAsideUnderANameThatSaysSo)
{
    operatorBox.answers = {true};
    start();
    EXPECT_EQ(operatorBox.texts("confirm"), std::vector<std::string>{question});
    EXPECT_TRUE(operatorBox.texts("warning").empty());
    EXPECT_FALSE(std::filesystem::exists(journal()));
    // The content must survive the move unchanged, so the damaged file can still be looked into.
    EXPECT_EQ(TempFolder::read(aside), "not a journal\n");
}

TEST_F(DamagedJournalAtStart, NoLeavesItAsItIs)
{
    operatorBox.answers = {false};
    start();
    EXPECT_EQ(operatorBox.texts("confirm"), std::vector<std::string>{question});
    EXPECT_EQ(TempFolder::read(journal()), "not a journal\n");
    EXPECT_FALSE(std::filesystem::exists(aside));
}

}  // namespace
}  // namespace tv82::test
