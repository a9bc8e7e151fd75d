/*
 * Checks that a run can be rebuilt from its journal: the journal text is made from the results or
 * pre-scan file's own header lines plus one line per point or entry, and ReadJournal turns it back
 * into a run. The main yardstick is the file itself, since the lines recovered must equal those
 * the file writer makes from the same records. The other tests take the same text and repeat, cut,
 * damage or replace parts of it, to fix how much is still recovered and how the loss is reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/storage/SampleSetup.h"
#include "storage/JournalFile.h"
#include "storage/PreScanFile.h"
#include "storage/ResultsFile.h"

namespace tv82 {
namespace {

// Gives each channel its own levels, so a journal line that swapped channels or mixed up maximum
// and minimum would not compare equal.
ResultRecord Point(float frequency, uint16_t eut)
{
    ResultRecord record;
    record.frequencyMHz = frequency;
    record.recordedLevelVolts = 10.0f;
    record.eutFault = eut;
    // Values a results file rounds: the journal must keep them exactly.
    record.channelMax = {2.51953125f, 4.21875f, 0.1f, 9.999f};
    // One third has no finite decimal form, so it comes back equal only if the journal line
    // carries enough digits for a float.
    record.channelMin = {2.48046875f, 4.1796875f, 0.0f, 1.0f / 3.0f};
    return record;
}

// The text holds a header and points 1 to 3 but no end line. Read as it stands it is a run whose
// program stopped early; a test that wants a finished run appends the end line itself.
struct ResultsJournal {
    ResultsJournal()
    {
        // The frequencies come to about 10.333, 10.666 and 10.999 MHz, and only point 2 carries a
        // fault, so points that changed places would show.
        for (int i = 1; i <= 3; ++i) table[i] = Point(10.0f + static_cast<float>(i) * 0.333f, i == 2 ? 1 : 0);
        // With a count of 0 the writer gives the lines before the first point and no point rows.
        // The journal supplies the points one by one afterwards.
        header = ResultsFileLines(ResultsFileHeader{"5 March 2014 09:07", "Title, with comma*", "", {}},
                                  test::SampleSetup(), test::SampleChannels(), table, 0);
        text = JournalHeader(JournalKind::Results, "5 March 2014 09:07", header);
        for (int i = 1; i <= 3; ++i) text += JournalPointLine(i, table[i]);
    }
    ResultTable table;
    std::vector<std::string> header;
    std::string text;
};

TEST(JournalFile, GivesBackTheResultsFileTheRecordsMakeToTheByte)
{
    ResultsJournal journal;
    // The end line carries the reason 0 that is expected back as endReason. It also keeps the
    // remark about a stopped program out of the summary.
    journal.text += JournalEndLine(0);
    const JournalRead read = ReadJournal(journal.text);
    ASSERT_TRUE(read.run) << read.problem;
    const RecoveredRun& run = *read.run;
    EXPECT_EQ(run.kind, JournalKind::Results);
    EXPECT_EQ(run.started, "5 March 2014 09:07");
    EXPECT_EQ(run.endReason, 0u);
    EXPECT_FALSE(run.cutShort);
    EXPECT_EQ(RecoveredCount(run), 3);
    // The header in the journal was made for 0 points and the expected file for 3, so equality
    // shows that the rows come from the journal's point lines.
    EXPECT_EQ(RecoveredFileLines(run),
              ResultsFileLines(ResultsFileHeader{"5 March 2014 09:07", "Title, with comma*", "", {}},
                               test::SampleSetup(), test::SampleChannels(), journal.table, 3));
    // Equal file lines do not prove equal records, because the file rounds its values. The records
    // are therefore compared directly as well.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ((*run.results)[i].channelMin, journal.table[i].channelMin) << i;
        EXPECT_EQ((*run.results)[i].eutFault, journal.table[i].eutFault) << i;
    }
    EXPECT_EQ(RecoveredSummary(run), "the results of a test started 5 March 2014 09:07 (3 points)");
}

TEST(JournalFile, ALaterLineOfAPointReplacesItsEarlierOne)
{
    ResultsJournal journal;
    ResultRecord changed = journal.table[2];
    changed.eutFault = 0;
    changed.channelMax[0] = 7.5f;
    // The second line for point 2 comes after the line of point 3, so lines need not follow the
    // order of the points. It replaces a record instead of adding one, and the count stays at 3.
    journal.text += JournalPointLine(2, changed);
    const JournalRead read = ReadJournal(journal.text);
    ASSERT_TRUE(read.run);
    EXPECT_EQ((*read.run->results)[2].channelMax[0], 7.5f);
    EXPECT_EQ((*read.run->results)[2].eutFault, 0);
    EXPECT_EQ(RecoveredCount(*read.run), 3);
    EXPECT_EQ(RecoveredSummary(*read.run),
              "the results of a test started 5 March 2014 09:07 (3 points; the program stopped before the test "
              "ended)");
}

// A power cut while the last line was written leaves any part of it: every part is left
// out, and nothing before it.
TEST(JournalFile, ALastLineCutAnywhereIsLeftOutAndTheRestRecovered)
{
    ResultsJournal journal;
    const std::string lastLine = JournalPointLine(3, journal.table[3]);
    // The line of point 3 is the last one in the text, so taking off its length leaves the header
    // and points 1 and 2.
    const std::string before = journal.text.substr(0, journal.text.size() - lastLine.size());
    // With 0 characters kept there is no partial line, and cutShort must stay false. From 1 up to
    // one less than the full length it must be true: a line lacking just its final character is
    // still not accepted. A cut tail is not counted as a damaged line.
    for (size_t kept = 0; kept < lastLine.size(); ++kept) {
        SCOPED_TRACE(kept);
        const JournalRead read = ReadJournal(before + lastLine.substr(0, kept));
        ASSERT_TRUE(read.run) << read.problem;
        EXPECT_EQ(RecoveredCount(*read.run), 2);
        EXPECT_EQ(read.run->cutShort, kept > 0);
        EXPECT_EQ(read.run->damagedLines, 0u);
    }
    // A block of zeros where the file system had not written the line yet counts the same.
    const JournalRead zeros = ReadJournal(before + std::string(40, '\0'));
    ASSERT_TRUE(zeros.run);
    EXPECT_EQ(RecoveredCount(*zeros.run), 2);
}

TEST(JournalFile, ADamagedLineEndsTheRecoveryThereAndIsCounted)
{
    ResultsJournal journal;
    // The search includes the line break before the record so that it matches only at the start of
    // a line; adding 1 steps over that break.
    const size_t second = journal.text.find("\nR,2,") + 1;
    std::string damaged = journal.text;
    // Choosing between two digits makes sure the character really changes, whatever it was before.
    damaged[second + 4] = damaged[second + 4] == '1' ? '2' : '1';  // a digit of the frequency
    const JournalRead read = ReadJournal(damaged);
    ASSERT_TRUE(read.run);
    EXPECT_EQ(RecoveredCount(*read.run), 1);
    // Both the altered line of point 2 and the intact line of point 3 behind it count, because
    // nothing after the first damaged line is used. That leaves point 1 alone.
    EXPECT_EQ(read.run->damagedLines, 2u);
    EXPECT_NE(RecoveredSummary(*read.run).find("2 damaged lines of the journal left out"), std::string::npos);
}

TEST(JournalFile, NothingIsRecoveredFromWhatIsNoJournalOrHasADamagedBeginning)
{
    ResultsJournal journal;
    std::string damagedHeader = journal.text;
    // Flipping the lowest bit of one character is enough: unlike a damaged point line, which costs
    // only the points from there on, a damaged header leaves no run at all.
    damagedHeader[damagedHeader.find("H,") + 3] ^= 0x01;
    const std::string cases[] = {"", "FREQUENCY   , LEVEL\r\n", journal.text.substr(0, 30), damagedHeader,
                                 JournalLine("TV82 RECOVERY JOURNAL,2,results,0") + JournalLine("T,x")};
    for (const std::string& bytes : cases) {
        const JournalRead read = ReadJournal(bytes);
        EXPECT_FALSE(read.run) << bytes.substr(0, 40);
        // A refusal must say why, since the caller gets no run to describe.
        EXPECT_FALSE(read.problem.empty());
    }
}

TEST(JournalFile, PreScanEntriesGiveBackThePreScanFile)
{
    PreScanTable table;
    table[1] = {0.15f, 1234};
    table[2] = {0.1515f, 1240};
    const std::vector<std::string> header =
        PreScanFileLines(test::SampleSetup(), test::SampleChannels(), PreScanTable{});
    std::string text = JournalHeader(JournalKind::PreScan, "5 March 2014 09:07", header);
    text += JournalEntryLine(1, table[1]) + JournalEntryLine(2, table[2]);
    // This line is complete, so it is counted as damaged and not taken for a cut tail, although it
    // is the last one.
    text += JournalPointLine(3, Point(1.0f, 0));  // a results line has no place in a pre-scan journal
    const JournalRead read = ReadJournal(text);
    ASSERT_TRUE(read.run);
    table.preScanCount = 2;
    EXPECT_EQ(RecoveredFileLines(*read.run), PreScanFileLines(test::SampleSetup(), test::SampleChannels(), table));
    EXPECT_EQ(read.run->damagedLines, 1u);
    // The first 62 characters end right after the word "entries"; the remarks that follow the
    // count are not compared here.
    EXPECT_EQ(RecoveredSummary(*read.run).substr(0, 62),
              "the values of a pre-scan started 5 March 2014 09:07 (2 entries");
}

}  // namespace
}  // namespace tv82
