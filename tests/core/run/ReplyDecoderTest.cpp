/*
 * Feeds hand-built reply frames to the link and checks what each reply code leaves in the result
 * tables, the trackers, the status and the screen. A frame is 0x01, a length, the code, its data
 * and a closing 0x04, where the length counts from the code to the 0x04. Blocks are queued on the
 * scripted adapter and decoded by ReadReplies. The current point and the test mode must be set
 * before that call, since they choose the record that is filled. The last test reads again from
 * inside an open question to show that nested reads keep their order.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/link/LinkFixture.h"

namespace tv82::test {
namespace {

class ReplyDecoderTest : public LinkFixture {
protected:
    // Reads one block holding these bytes (the frame cutter needs the byte after a frame).
    void receive(const std::vector<uint8_t>& bytes)
    {
        adapter.queue(MakeBlock(bytes));
        core.link.ReadReplies();
    }

    // 0xC5 with the given flags, stress word, auxiliary word and channel words A..D.
    static std::vector<uint8_t> Measurement(uint8_t flags, uint16_t stress, uint16_t aux,
                                            std::array<uint16_t, 4> channels)
    {
        // The length 0x0F is 15: the code, the flags, six words of two bytes and the closing byte.
        // All six words are sent whatever the flags say; the flags only decide which of them are
        // stored.
        std::vector<uint8_t> frame{0x01, 0x0F, 0xC5, flags};
        for (uint16_t word : {stress, aux, channels[0], channels[1], channels[2], channels[3]}) {
            // Words go low byte first, so 1024 (0x0400) is sent as 00 04. The drive readback of
            // reply 0xC6 has the opposite order.
            frame.push_back(static_cast<uint8_t>(word));
            frame.push_back(static_cast<uint8_t>(word >> 8));
        }
        frame.push_back(0x04);
        return frame;
    }
};

TEST_F(ReplyDecoderTest, VersionGoesToTheInstrumentsRowAndTheAboutWindow)
{
    surface.setCell("Hkeeping.devicegrid", 1, 2, "5");
    surface.setCell("Hkeeping.devicegrid", 2, 2, "Cedar");
    surface.setCell("Hkeeping.devicegrid", 1, 3, "7");
    surface.setCell("Hkeeping.devicegrid", 2, 3, "TALV-8-2");

    // The last two data bytes, 1 and 4, make "1.4". Two rows are filled in the grid to show that
    // the version reaches the instrument's row and leaves the other one empty.
    receive({0x01, 0x07, 0xC0, 0x00, 0x00, 0x00, 0x01, 0x04, 0x04});

    EXPECT_EQ(surface.text("AboutBox.hardwareversion"), "Hardware Version 1.4");
    EXPECT_EQ(surface.cell("Hkeeping.devicegrid", 4, 3), "1.4");
    EXPECT_EQ(surface.cell("Hkeeping.devicegrid", 4, 2), "");
}

TEST_F(ReplyDecoderTest, MeasurementFillsTheSweepRecordAndTrackers)
{
    core.currentPoint = 5;
    receive(Measurement(0xF3, 1024, 0x1234, {0x0200, 0x0100, 0x0000, 0x03FF}));
    // The second reading swaps channels A and B, so the highest, lowest and latest values can be
    // told apart. A channel word is scaled by 10/1024: 0x0200 is 512, or 5.0, and 0x0100 is 2.5.
    receive(Measurement(0xF3, 1024, 0x1234, {0x0100, 0x0200, 0x0000, 0x03FF}));

    const ResultRecord& record = core.SweepResults[5];
    EXPECT_EQ(record.liveLevelVolts, 25.088f);
    EXPECT_EQ(record.auxReading, 0x1234);
    EXPECT_EQ(record.channelMax, (std::array<float, 4>{5.0f, 5.0f, 0.0f, 1023 * 10.0f / 1024}));
    EXPECT_EQ(record.channelMin, (std::array<float, 4>{2.5f, 2.5f, 0.0f, 1023 * 10.0f / 1024}));
    // The status keeps the latest reading, not an extreme: channel A came down from 5.0 to 2.5.
    EXPECT_EQ(core.status.channelReadings[0], 2.5f);
    EXPECT_EQ(core.status.channelReadingTexts[1], "  5.00");
    // The index is the bit number. 0xF3 is 1111 0011, so only bits 2 and 3 are false.
    EXPECT_EQ(core.status.replyFlags,
              (std::array<bool, 8>{true, true, false, false, true, true, true, true}));
    EXPECT_TRUE(core.status.analogueReplySeen);
    EXPECT_EQ(core.SingleResults[5].liveLevelVolts, 0.0f);
}

TEST_F(ReplyDecoderTest, MeasurementFlagsDecideWhatIsStored)
{
    core.currentPoint = 1;
    core.transducerFactor = 2.0f;
    // Bit 0 of the flags stands for the stress word, bit 1 for the auxiliary word and bits 4 to 7
    // for channels A to D. 0x21 therefore sets bits 0 and 5.
    receive(Measurement(0x21, 1024, 0x1234, {0x0200, 0x0200, 0x0200, 0x0200}));  // stress and channel B only
    const ResultRecord& record = core.SweepResults[1];
    // The same word gave 25.088 in the test above. The transducer factor of 2 divides it, which
    // leaves 12.544.
    EXPECT_EQ(record.liveLevelVolts, 12.544f);
    EXPECT_EQ(record.auxReading, 0);
    EXPECT_EQ(record.channelMax, (std::array<float, 4>{0.0f, 5.0f, 0.0f, 0.0f}));
    // The running minimum starts at 11, above the largest reading of 1023 * 10 / 1024, so the
    // first reading always replaces it. Channels whose flag is off keep the 11.
    EXPECT_EQ(core.trackers.runningMin, (std::array<float, 4>{11.0f, 5.0f, 11.0f, 11.0f}));
    EXPECT_TRUE(core.status.analogueReplySeen);  // whichever channels it carries
}

TEST_F(ReplyDecoderTest, SingleModeKeepsTheScaledAuxiliaryAndOtherModesStoreNothing)
{
    core.setup.testmode = testmode::Single;
    core.currentPoint = 2;
    receive(Measurement(0x03, 0, 3072, {0, 0, 0, 0}));
    EXPECT_EQ(core.SingleResults[2].auxReading, 8);  // 7.5, halves to even
    EXPECT_EQ(core.SweepResults[2].auxReading, 0);

    core.setup.testmode = 0;
    // The reply above has already set this flag. It is cleared so that the last check proves
    // something about the second reply.
    core.status.analogueReplySeen = false;
    receive(Measurement(0xF3, 1024, 1, {0x0200, 0, 0, 0}));
    EXPECT_EQ(core.SingleResults[2].liveLevelVolts, 0.0f);
    EXPECT_EQ(core.status.channelReadings[0], 5.0f);
    EXPECT_EQ(core.trackers.runningMax[0], 0.0f);
    EXPECT_TRUE(core.status.analogueReplySeen);
}

TEST_F(ReplyDecoderTest, MeasurementOutsideTheResultTableStoresNothing)
{
    // Index 2001 lies past the end of the table. The live readings must still be updated, and
    // nothing may be written to a record.
    core.currentPoint = 2001;
    receive(Measurement(0xF3, 1024, 1, {0x0200, 0, 0, 0}));
    EXPECT_EQ(core.status.channelReadings[0], 5.0f);
    EXPECT_TRUE(core.status.analogueReplySeen);
}

TEST_F(ReplyDecoderTest, MeasurementShowsEngineeringValuesWhileLogging)
{
    // The engineering fields are filled while this is on. They show some words raw, such as 512
    // for channel A and 4660 for 0x1234, and others scaled, such as 5.00 and 2.50.
    core.link.diagnosticsLogging = true;
    core.currentPoint = 3;
    receive(Measurement(0xF3, 1024, 0x1234, {0x0200, 0x0100, 0, 0}));
    EXPECT_EQ(surface.text("Testform.ch3outrf"), "512");
    EXPECT_EQ(surface.text("Testform.ch1cdn"), "25.09");
    EXPECT_EQ(surface.text("Testform.ch2inprf"), "4660");
    EXPECT_EQ(surface.text("Testform.ch1a"), "5.00");
    EXPECT_EQ(surface.text("Testform.ch2b"), "2.50");
}

TEST_F(ReplyDecoderTest, EngineeringLevelIsTheChannelAWordReadBackThroughTheCalibration)
{
    core.link.diagnosticsLogging = true;
    core.currentPoint = 1;
    core.calibration.calibrationFrequencies = {0, 10, 100, 200, 300, 400};
    // Row 1 is 0 dB at 1000 and row 2 is 20 dB at 2000, so the word 1500 lies halfway and reads as
    // 10 dB. Entry 0 of each list is a filler, as the frequencies count from 1.
    core.calibration.rows[1] = {0.0f, {0, 1000, 1000, 1000, 1000, 1000}};
    core.calibration.rows[2] = {20.0f, {0, 2000, 2000, 2000, 2000, 2000}};
    core.calibration.rowCount = 2;
    surface.setText("Testform.frequency", "100");

    receive(Measurement(0xF3, 0, 0, {1500, 0, 0, 0}));
    EXPECT_EQ(surface.text("Testform.ch2rf"), " 10.00");
    EXPECT_EQ(surface.text("Testform.stressvolts"), "    4.27");
}

TEST_F(ReplyDecoderTest, DriveReadbackIsHighByteFirst)
{
    // The prompt flag starts out true, so that the check below shows the drive reply clearing it.
    core.status.setPointPromptOpen = true;
    // The value is 1 * 256 + 2 = 258, and the byte 0x33 ahead of it is shown in decimal as 51.
    receive({0x01, 0x07, 0xC6, 0x00, 0x00, 0x33, 0x01, 0x02, 0x04});
    EXPECT_EQ(core.status.driveReadback, 258);
    EXPECT_EQ(core.status.readbackByte, 0x33);
    EXPECT_EQ(surface.text("Diagform.dacvalue"), "258");
    EXPECT_EQ(surface.text("Diagform.readbackbyte"), "51");
    EXPECT_FALSE(core.status.setPointPromptOpen);
    EXPECT_TRUE(core.status.driveReplySeen);
}

TEST_F(ReplyDecoderTest, TwoSetPointFailuresInOneBlockAskOnce)
{
    core.run.runActive = true;
    core.run.runState = RunState::Settling;
    surface.setEnabled("checkbox1", false);
    op.answers = {true};
    receive({0x01, 0x03, 0xD0, 0x10, 0x04, 0x01, 0x03, 0xD0, 0x10, 0x04});

    EXPECT_EQ(op.texts("confirm"),
              std::vector<std::string>{"TAL-8-2 Cannot Reach Set Point. Abandon Test ?"});
    EXPECT_TRUE(core.run.stopRequested);
    EXPECT_EQ(core.run.runState, RunState::Ending);
    EXPECT_EQ(core.run.endReason, endreason::StoppedByUser);
    EXPECT_TRUE(surface.enabled("checkbox1"));
    // A Yes leaves the prompt flag set while the run ends. In the next test a No clears it and the
    // run goes on.
    EXPECT_TRUE(core.status.setPointPromptOpen);
    EXPECT_TRUE(core.run.levelling);  // the status byte was applied
}

TEST_F(ReplyDecoderTest, AnsweringNoGoesOnWithTheNextPoint)
{
    core.run.runActive = true;
    core.run.runState = RunState::Settling;
    op.answers = {false};
    receive({0x01, 0x03, 0xD0, 0x00, 0x04, 0x00});
    EXPECT_EQ(op.texts("confirm").size(), 1u);
    EXPECT_EQ(core.run.runState, RunState::NextPoint);
    EXPECT_FALSE(core.run.stopRequested);
    EXPECT_FALSE(core.status.setPointPromptOpen);

    core.run.runActive = false;  // no run: no question
    receive({0x01, 0x03, 0xD0, 0x00, 0x04, 0x00});
    EXPECT_EQ(op.texts("confirm").size(), 1u);
}

TEST_F(ReplyDecoderTest, CalibrationReplyReplacesTheTable)
{
    receive(CalibrationReply({{0x80, 0xFE}, {0x80, 0x05}, {0x00, 0x09}}));
    EXPECT_EQ(core.calibration.rowCount, 3);
    EXPECT_TRUE(core.status.calibrationReplySeen);

    // A shorter table follows a longer one. Rows 2 and 3 have to be emptied as well as the count
    // lowered, or old levels would remain behind the new table.
    receive(CalibrationReply({{0x00, 0x03}}));
    EXPECT_EQ(core.calibration.rowCount, 1);
    EXPECT_EQ(core.calibration.rows[1].levelDb, 3.0f);
    EXPECT_EQ(core.calibration.rows[2].levelDb, 0.0f);
    EXPECT_EQ(core.calibration.rows[2].rowSetpoints[1], 0.0f);
}

TEST_F(ReplyDecoderTest, UnknownCodesAreIgnored)
{
    // Levelling starts out true so that a status byte of 0x00, if it were applied by mistake,
    // would show.
    core.run.levelling = true;
    receive({0x01, 0x03, 0xC7, 0x00, 0x04, 0x00});
    EXPECT_TRUE(core.run.levelling);
    EXPECT_TRUE(op.shown.empty());
}

}  // namespace
}  // namespace tv82::test

namespace tv82::test {
namespace {

// An operator whose question runs something first, as a modal box pumping messages would.
class PumpingOperator final : public Operator {
public:
    void warning(const std::string&) override {}
    void message(const std::string&) override {}
    bool confirm(const std::string& text) override
    {
        // The question is noted before the callback runs, so one asked from inside the callback
        // would be counted too.
        questions.push_back(text);
        whileAsking();
        return false;
    }
    Answer yesNoCancel(const std::string&) override { return Answer::Cancel; }
    void confirmOk(const std::string&) override {}
    void information(const std::string&) override {}
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    std::function<void()> whileAsking;
    std::vector<std::string> questions;
};

TEST(ReplyDispatch, ReadsMadeWhileTheQuestionIsOpenLoseNothingAndAskNothing)
{
    FakeClock clock;
    FakePump pump(clock);
    PumpingOperator op;
    Surface surface;
    ScriptedAdapter adapter;
    Core core(adapter, clock, pump, op, surface);
    core.link.instrumentPresent = true;
    core.run.runActive = true;
    // While the first question is open, this reads the second block, which carries a set-point
    // failure of its own.
    op.whileAsking = [&] { core.link.ReadReplies(); };

    std::vector<std::string> statuses;
    // Each change is collected as it happens, because the field itself would show only the last
    // status.
    surface.setListener([&](const std::string& name, Property) {
        if (name == "Diagform.status") statuses.push_back(surface.text(name));
    });
    adapter.queue(MakeBlock({0x01, 0x03, 0xD0, 0x00, 0x04, 0x01, 0x03, 0xC4, 0x05, 0x04}));
    adapter.queue(MakeBlock({0x01, 0x03, 0xD0, 0x00, 0x04, 0x01, 0x03, 0xC4, 0x07, 0x04}));
    core.link.ReadReplies();

    EXPECT_EQ(op.questions.size(), 1u);
    // 5 comes before 7: the rest of the first block is decoded ahead of the block that was read
    // during the question.
    EXPECT_EQ(statuses, (std::vector<std::string>{"5", "7"}));
    EXPECT_EQ(core.run.runState, RunState::NextPoint);
}

}  // namespace
}  // namespace tv82::test
