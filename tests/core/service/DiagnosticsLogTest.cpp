// The diagnostics window: logging on and off, the lines and their colours, and the
// saved list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/service/ServiceFixture.h"
#include "records/Colours.h"
#include "service/DiagnosticsLog.h"

namespace tv82::test {
namespace {

// Adds one exchange with the instrument to the shared fixture, as the source of log lines.
class DiagnosticsLogTest : public ServiceFixture {
protected:
    // One call adds three lines while logging is on: the command sent and two lines for what was
    // read.
    void pollStatus()
    {
        core.link.SendCommand("01,03,22,00,04");
        core.link.ReadReplies();
    }
};

TEST_F(DiagnosticsLogTest, MenuTurnsLoggingOnAndShowsTheWindowBesideTheProgram)
{
    click("Diagnostics1");
    activate("Diagform");
    EXPECT_TRUE(core.link.diagnosticsLogging);
    EXPECT_EQ(windows.requests, std::vector<std::string>{"show Diagform"});
    EXPECT_EQ(surface.text("Diagform"), "TALV-8-2 Diagnostics");

    // The reply must be queued before the poll, because ReadReplies runs straight after the
    // command is sent.
    adapter.queue(MakeBlock({0x01, 0x06, 0xC3, 0x00, 0x00, 0x00, 0x00, 0x04}));
    pollStatus();
    const std::vector<std::string> lines = Lines(core.diagnosticsList);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Tx 01,03,22,00,04");
    EXPECT_EQ(DiagnosticsLineColour(lines[0]), colour::Yellow);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(lines[i].substr(0, 3), "Rx ");
        // After the three characters of "Rx " come 96 more: 32 bytes at three characters each, two
        // hex digits and a comma.
        EXPECT_EQ(lines[i].size(), 3u + 96u);
        EXPECT_EQ(DiagnosticsLineColour(lines[i]), colour::Aqua);
    }
}

TEST_F(DiagnosticsLogTest, HideStopsTheLinesAndTheMenuResumesThemKeepingTheOldOnes)
{
    click("Diagnostics1");
    pollStatus();
    click("Diagform.hide");
    EXPECT_FALSE(core.link.diagnosticsLogging);
    EXPECT_EQ(windows.requests.back(), "close Diagform");
    // This poll runs with logging off, so the count below stays at the three lines of the first
    // poll.
    pollStatus();
    EXPECT_EQ(core.diagnosticsList.size(), 3u);

    click("Diagnostics1");
    pollStatus();
    EXPECT_EQ(core.diagnosticsList.size(), 6u);
    // Index 3 is the first line of the second logged poll, so new lines follow the old ones.
    EXPECT_EQ(core.diagnosticsList[3], "Tx 01,03,22,00,04");

    // Closed by its frame rather than "Hide": logging stops all the same.
    screen.diagnostics().FormClose();
    EXPECT_FALSE(core.link.diagnosticsLogging);
    click("Diagform.clearlist");
    EXPECT_TRUE(core.diagnosticsList.empty());
}

TEST_F(DiagnosticsLogTest, SaveListWritesEveryLineAsACrLfLineAndAnEmptyListAsAnEmptyFile)
{
    const std::filesystem::path empty = folder.path() / "empty.txt";
    const std::filesystem::path full = folder.path() / "full.txt";
    // The answers are used up in order, one for each click on savelist; the empty one stands for a
    // cancelled dialog.
    chooser.answers = {empty.string(), full.string(), std::nullopt};

    click("Diagform.savelist");
    ASSERT_TRUE(std::filesystem::exists(empty));
    EXPECT_EQ(TempFolder::read(empty), "");

    core.diagnosticsList.add("Tx 01,03,22,00,04");
    core.diagnosticsList.add("Rx 00,");
    click("Diagform.savelist");
    EXPECT_EQ(TempFolder::read(full), "Tx 01,03,22,00,04\r\nRx 00,\r\n");

    // Cancelled: nothing is written.
    click("Diagform.savelist");
    // Counting the folder's entries shows that the cancelled save made no third file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);

    const FileDialogRequest& dialog = chooser.requests[0].dialog;
    EXPECT_EQ(dialog.filter, "Report Files|*.txt");
    EXPECT_EQ(dialog.defaultExtension, "txt");
    EXPECT_TRUE(dialog.askBeforeOverwriting);
    EXPECT_TRUE(op.shown.empty());
}

TEST_F(DiagnosticsLogTest, AListThatCannotBeWrittenIsReported)
{
    // A path below a plain file cannot be created whatever rights the user has, so the write fails
    // on every machine.
    const std::filesystem::path blocker = folder.write("blocker", "a file, not a folder");
    chooser.answers = {(blocker / "list.txt").string()};
    core.diagnosticsList.add("Tx 01,03,22,00,04");
    click("Diagform.savelist");
    ASSERT_EQ(op.texts("warning").size(), 1u);
    // Finding the text at position 0 compares only the start of the message, so its ending may
    // differ.
    EXPECT_EQ(
        op.texts("warning")[0].rfind("Cannot write file \"" + (blocker / "list.txt").string() + "\"", 0), 0u);
}

TEST(DroppedLinesNoticeTest, SaysHowManyLinesDroppedOff)
{
    // No notice appears when nothing was dropped, and one line takes the singular.
    EXPECT_EQ(DroppedLinesNotice(0, 100000), "");
    EXPECT_EQ(DroppedLinesNotice(1, 100000), "1 older line dropped off: the list keeps the last 100000.");
    EXPECT_EQ(DroppedLinesNotice(25, 10), "25 older lines dropped off: the list keeps the last 10.");
}

}  // namespace
}  // namespace tv82::test
