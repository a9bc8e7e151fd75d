/*
 * Checks the frames that the command set sends for frequency, level, output and calibration, and
 * the waits around them. A fake adapter records writes and serves queued blocks as reads, and the
 * operator records what is shown. Time is measured in clock changes, so the expected counts are
 * written as sums of the waits. In the frames here the second byte is the frame's length minus
 * two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/link/LinkFixture.h"

namespace tv82::test {
namespace {

class CommandSetTest : public LinkFixture {};

TEST_F(CommandSetTest, SetFrequencySendsBandWordAndApplyWithWaitsBetween)
{
    core.commands.SetFrequency(100.0f);
    EXPECT_EQ(adapter.writtenTexts(),
              (std::vector<std::string>{"01,03,47,00,04", "01,06,46,48,00,00,00,04", "01,03,48,01,04"}));
    // Three sends of two changes each and two gaps of two each make 10.
    EXPECT_EQ(clockChangesSinceStart(), 3 * 2 + 2 * 2);  // each send, and between the frames
    EXPECT_TRUE(op.shown.empty());
}

TEST_F(CommandSetTest, OutOfRangeFrequencyIsRefusedAndNothingSent)
{
    core.commands.SetFrequency(1200.0f);
    core.commands.SetFrequency(-1.0f);
    EXPECT_TRUE(adapter.writes.empty());
    // The high value gives one message. The negative one gives a warning and then a message, three
    // in all, and their order is checked.
    ASSERT_EQ(op.shown.size(), 3u);
    EXPECT_EQ(op.shown[0].kind, "message");
    EXPECT_EQ(op.shown[0].text, "Frequency too High");
    EXPECT_EQ(op.shown[1].kind, "warning");
    EXPECT_EQ(op.shown[1].text, "Start Frequency Less than    0.1 MHz.");
    EXPECT_EQ(op.shown[2].kind, "message");
    EXPECT_EQ(op.shown[2].text, "Frequency too Low");
}

TEST_F(CommandSetTest, LowFrequencyIsWarnedAboutAndStillSent)
{
    core.setup.testmode = testmode::Single;
    // The limit is shown with one decimal, so 29.97 reads as 30.0 in the warning.
    core.limits.minfrequency = 29.97f;
    core.commands.SetFrequency(20.0f);
    EXPECT_EQ(op.texts("warning"), std::vector<std::string>{"Single Frequency Less than   30.0 MHz."});
    EXPECT_EQ(adapter.writes.size(), 3u);
}

TEST_F(CommandSetTest, LevelControlFollowsTheTestTypeAndWaitsFiveMore)
{
    core.commands.SetLevelControl(0, 0, 0x1234);
    EXPECT_EQ(clockChangesSinceStart(), 2 + 5);
    core.setup.testtype = testtype::Enhanced;
    core.commands.SetLevelControl(0, 0, 0);
    core.setup.testtype = testtype::Conventional;
    core.commands.SetLevelControl(300, 0, 0);
    // Values go out high byte first: 0x1234 in the last argument becomes 12,34, and 300 in the
    // first, which is 0x012C, becomes 01,2C.
    EXPECT_EQ(adapter.writtenTexts(), (std::vector<std::string>{"01,09,49,80,00,00,00,00,12,34,04",
                                                                "01,09,49,01,00,00,00,00,00,00,04",
                                                                "01,09,49,81,01,2C,00,00,00,00,04"}));
}

TEST_F(CommandSetTest, OutputControl)
{
    core.commands.SetOutputControl(true);
    core.commands.SetOutputControl(false);
    EXPECT_EQ(adapter.writtenTexts(), (std::vector<std::string>{"01,03,4B,80,04", "01,03,4B,00,04"}));
}

TEST_F(CommandSetTest, CalibrationRequestWithoutAnswerReadsFourTimes)
{
    // A flag left from an earlier reply. The request must not take it for an answer to this one,
    // or it would report success without any data.
    core.status.calibrationReplySeen = true;
    EXPECT_FALSE(core.commands.RequestCalibrationData());
    EXPECT_EQ(adapter.writtenTexts(), std::vector<std::string>{"01,03,4D,01,04"});
    EXPECT_EQ(adapter.reads, 4);
    // Two changes for the send and five for each of the four reads make 22.
    EXPECT_EQ(clockChangesSinceStart(), 2 + 4 * 5);
}

TEST_F(CommandSetTest, CalibrationReplyAcrossThreeBlocksFillsTheTable)
{
    // Twelve rows: the longest calibration a dispatch buffer carries, spread over three reads.
    std::vector<std::pair<uint8_t, uint8_t>> levels{{0x80, 0xFE}, {0x80, 0x05}};
    for (uint8_t r = 3; r <= 12; ++r) levels.emplace_back(0, r * 2);
    const std::vector<uint8_t> frame = CalibrationReply(levels);
    ASSERT_EQ(frame.size(), 24u + 12 * 12 + 4);
    // Cuts the 172 bytes into blocks of 64, 64 and 44. The min keeps the last slice from running
    // past the end of the frame.
    for (size_t at = 0; at < frame.size(); at += 64)
        adapter.queue(MakeBlock(
            std::vector<uint8_t>(frame.begin() + at, frame.begin() + std::min(at + 64, frame.size()))));

    EXPECT_TRUE(core.commands.RequestCalibrationData());
    const CalibrationTable& table = core.calibration;
    EXPECT_EQ(table.rowCount, 12);
    // The second level byte is signed. The pair 80,FE gives -2.0 and 80,05 gives 5.5, while row 12
    // with 00,18 gives 24.0.
    EXPECT_EQ(table.rows[1].levelDb, -2.0f);
    EXPECT_EQ(table.rows[2].levelDb, 5.5f);
    EXPECT_EQ(table.rows[12].levelDb, 24.0f);
    EXPECT_EQ(table.rows[2].rowSetpoints[1], 256.0f);
    EXPECT_EQ(table.rows[2].rowSetpoints[5], 260.0f);
    EXPECT_EQ(table.calibrationFrequencies[1], 1000.0f);
    // The row after the last one received stays at zero.
    EXPECT_EQ(table.rows[13].levelDb, 0.0f);
}

}  // namespace
}  // namespace tv82::test
