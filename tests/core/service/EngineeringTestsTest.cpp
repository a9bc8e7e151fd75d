// The engineering window: opening and closing with the output left off, the I2C string
// handling and its history, the buttons' frames, the amplitude with its bounded wait
// for levelling, and the data transfer.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/service/ServiceFixture.h"
#include "service/CommandHistory.h"
#include "service/EngineeringTests.h"

namespace tv82::test {
namespace {

// The frame the tests look for whenever the output must be off. It differs from the
// "01,03,4B,80,04" that Testform.paon sends in its fourth byte alone, so a test that looks for one
// cannot be satisfied by the other.
constexpr const char* OutputOff = "01,03,4B,00,04";

// The status byte sits at index 6 of the reply. The amplitude tests pass 0x10 while levelling is
// still going on and 0x00 once it has ended.
Block StatusReply(uint8_t status)
{
    return MakeBlock({0x01, 0x06, 0xC3, 0x00, 0x00, 0x00, status, 0x04});
}

class EngineeringTestsTest : public ServiceFixture {
protected:
    EngineeringTests& tests() { return screen.engineering(); }
    // Clears the frames that opening itself writes, so a test compares just what its own clicks
    // send. The diagnostics list is not cleared and still holds the two lines of the opening.
    void open()
    {
        activate("Testform");
        adapter.writes.clear();
    }
};

TEST_F(EngineeringTestsTest, OpeningLogsGoesStandardAndLeavesTheOutputOff)
{
    // Starts from a mode other than Standard, since otherwise the change made by opening could not
    // be seen.
    core.setup.testmode = testmode::Single;
    activate("Testform");
    EXPECT_TRUE(core.link.diagnosticsLogging);
    EXPECT_EQ(core.setup.testmode, testmode::Standard);
    EXPECT_EQ(surface.text("Label16"), "STANDARD SETTINGS");
    // The whole list is compared, so the order counts: the 49 frame with its zeros goes first and
    // the output-off frame last.
    EXPECT_EQ(written(), (std::vector<std::string>{"01,09,49,81,00,00,00,00,00,00,04", OutputOff}));
    // 154 is the decimal form of 0x9A, the slave address the adapter sees in the direct write test
    // below.
    EXPECT_EQ(surface.text("Testform.slaveaddress"), "I2C Slave Address = 154");
    EXPECT_EQ(surface.text("Testform.proberange"), "1024");
    EXPECT_EQ(core.diagnosticsList[0], "Tx 01,09,49,81,00,00,00,00,00,00,04");
}

TEST_F(EngineeringTestsTest, EveryWayOfClosingSwitchesTheOutputAndTheLoggingOff)
{
    open();
    click("Testform.paon");
    click("Testform.back");
    EXPECT_EQ(written(), (std::vector<std::string>{"01,03,4B,80,04", OutputOff}));
    EXPECT_EQ(windows.requests.back(), "close Testform");
    EXPECT_FALSE(core.link.diagnosticsLogging);

    // Closed by its frame, with the link taken down by link errors: the output goes
    // off all the same, written directly.
    open();
    click("Testform.paon");
    // Cleared after the click on paon, so that the output is first switched on in the ordinary way
    // and the closing alone meets the missing instrument.
    core.link.instrumentPresent = false;
    tests().FormClose();
    EXPECT_EQ(written(), (std::vector<std::string>{"01,03,4B,80,04", OutputOff}));
    EXPECT_FALSE(core.link.diagnosticsLogging);
}

// A repeated string and an empty one leave the history as it was. The first entry outlives the
// limit of twenty; it is the one after it that makes room.
TEST_F(EngineeringTestsTest, HistoryKeepsDistinctStringsAndPastTwentyDropsTheSecond)
{
    std::vector<std::string> history;
    AddToCommandHistory(history, "01,03,22,00,04");
    AddToCommandHistory(history, "01,03,22,00,04");
    AddToCommandHistory(history, "");
    EXPECT_EQ(history, std::vector<std::string>{"01,03,22,00,04"});

    // Strings 2 to 20 bring the history to twenty entries. String 21 would be one too many, so
    // index 1, "string 2", goes and "string 3" moves into its place, with "string 21" last at
    // index 19.
    for (int n = 2; n <= 21; ++n) AddToCommandHistory(history, "string " + std::to_string(n));
    ASSERT_EQ(history.size(), 20u);
    EXPECT_EQ(history[0], "01,03,22,00,04");
    EXPECT_EQ(history[1], "string 3");
    EXPECT_EQ(history[19], "string 21");
}

TEST_F(EngineeringTestsTest, SendI2cStringWritesDirectlyAndAddsTheStringToTheHistory)
{
    open();
    core.link.instrumentPresent = false;  // no presence check on this path
    surface.setText("Testform.command", "01,03,25,00,04");
    const int64_t before = clock.monotonicNanoseconds();
    click("Testform.sendi2c");
    // The second click sends the same string again: two writes reach the adapter, but the history
    // gets one entry.
    click("Testform.sendi2c");

    ASSERT_EQ(adapter.writes.size(), 2u);
    EXPECT_EQ(adapter.writes[0].bytes, (std::vector<uint8_t>{0x01, 0x03, 0x25, 0x00, 0x04}));
    EXPECT_EQ(adapter.writes[0].slaveAddress, 0x9A);
    EXPECT_EQ(clock.monotonicNanoseconds(), before);  // no wait
    EXPECT_EQ(core.diagnosticsList.size(), 2u);       // the opening's two frames only: no "Tx"
    EXPECT_EQ(surface.text("Testform.response"), "Response : ");
    EXPECT_EQ(surface.lines("Testform.command"), std::vector<std::string>{"01,03,25,00,04"});

    // With a write result of 2 the handler puts its error text in Label78.
    adapter.writeResult = 2;
    click("Testform.sendi2c");
    EXPECT_EQ(surface.text("Label78"), "I2C Write Error.");
}

TEST_F(EngineeringTestsTest, StringsTheLinkRefusesAreRefusedAndKeptOutOfTheHistory)
{
    open();
    std::string tooLong;
    // 65 pairs make 65 bytes, one more than the 64 a command may hold.
    for (int i = 0; i < 65; ++i) tooLong += "01,";
    // Each text goes through both sending buttons, which must refuse it alike. That gives two
    // equal warnings per text, in the order of the loop.
    for (const std::string& text : {std::string("01,0G,25"), tooLong}) {
        surface.setText("Testform.command", text);
        click("Testform.sendi2c");
        click("Testform.processsend");
    }
    EXPECT_TRUE(adapter.writes.empty());
    EXPECT_EQ(op.texts("warning"), (std::vector<std::string>{
                                       "Command refused: \"0G\" is not a hexadecimal byte",
                                       "Command refused: \"0G\" is not a hexadecimal byte",
                                       "Command refused: more than 64 bytes",
                                       "Command refused: more than 64 bytes",
                                   }));
    EXPECT_TRUE(surface.lines("Testform.command").empty());
}

TEST_F(EngineeringTestsTest, I2cReadShowsTheBlockAndItsCountWithoutDispatchingIt)
{
    open();
    adapter.queue(MakeBlock({0x01, 0x03, 0xC4, 0x05, 0x04}));
    click("Testform.i2cread");
    // The handle shown is ServiceHandle, which the fixture put in the session.
    EXPECT_EQ(surface.text("Testform.usbhandle"), "USBHandle 7");
    EXPECT_EQ(surface.text("Testform.bytesread"), "64 Bytes Read");
    ASSERT_EQ(core.engineeringResponses.size(), 2u);
    EXPECT_EQ(core.engineeringResponses[0].substr(0, 15), "01,03,C4,05,04,");
    // A dispatched reply would have reached the Diagform window. That its status control is still
    // unknown to the surface shows the block was displayed and nothing more.
    EXPECT_FALSE(surface.known("Diagform.status"));

    // The count shown follows the adapter's result, here 10, and not the size of the block.
    adapter.readResult = 10;
    click("Testform.i2cread");
    EXPECT_EQ(surface.text("Testform.bytesread"), "10 Bytes Read");
    click("Testform.clearresponses");
    EXPECT_TRUE(core.engineeringResponses.empty());
}

TEST_F(EngineeringTestsTest, ButtonsSendTheirFrames)
{
    struct Case {
        const char* control;
        int itemIndex;  // of the group the button reads; -1 for none
        std::vector<std::string> frames;
    };
    // For Testform.action the item index is itself the fourth byte, so index 2 gives 25,02, while
    // modulation maps each index to a code of its own. Testform.setfrequency sends three frames,
    // and their order is checked too.
    const Case cases[] = {
        {"Testform.eutprompton", -1, {"01,03,4B,81,04"}},
        {"Testform.eutpromptoff", -1, {"01,03,4B,80,04"}},
        {"Testform.paon", -1, {"01,03,4B,80,04"}},
        {"Testform.paoff", -1, {OutputOff}},
        {"Testform.setmodulation", 0, {"01,03,4A,80,04"}},
        {"Testform.setmodulation", 1, {"01,03,4A,40,04"}},
        {"Testform.setmodulation", 2, {"01,03,4A,20,04"}},
        {"Testform.setmodulation", 3, {"01,03,4A,10,04"}},
        {"Testform.setmodulation", 4, {"01,03,4A,82,04"}},
        {"Testform.action", 2, {"01,03,25,02,04"}},  // "Stop Acquisition"
        {"Testform.action", 3, {"01,03,25,03,04"}},
        {"Testform.requestdata", -1, {"01,03,26,00,04"}},
        {"Testform.requestanalogue", -1, {"01,03,25,00,04"}},
        {"Testform.getinputcal", -1, {"01,03,4D,01,04"}},
        {"Testform.getoutputcal", -1, {"01,03,4D,00,04"}},
        {"Testform.requeststatus", -1, {"01,03,22,00,04"}},
        {"Testform.setfrequency", -1, {"01,03,47,00,04", "01,06,46,48,00,00,00,04", "01,03,48,01,04"}},
    };
    open();
    surface.setText("Testform.frequency", "100");
    for (const Case& c : cases) {
        adapter.writes.clear();
        // Both groups get the same index, so a case need not say which group its button reads.
        // Cases with -1 leave the groups as the previous case set them.
        if (c.itemIndex >= 0) {
            surface.setItemIndex("Testform.modulation", c.itemIndex);
            surface.setItemIndex("Testform.acquisition", c.itemIndex);
        }
        click(c.control);
        EXPECT_EQ(written(), c.frames) << c.control << " " << c.itemIndex;
    }
}

TEST_F(EngineeringTestsTest, CalibrationRequestsReadThreeTimesAndTheReplyReplacesTheTable)
{
    open();
    // Set beforehand so that the request has something to clear. No reply is queued, so the flag
    // must still be false after the three reads.
    core.status.calibrationReplySeen = true;
    // Starts the count afresh, so that reads made while opening are not added to the three
    // expected.
    adapter.reads = 0;
    click("Testform.getoutputcal");
    EXPECT_EQ(adapter.reads, 3);
    EXPECT_FALSE(core.status.calibrationReplySeen);
}

TEST_F(EngineeringTestsTest, RawAmplitudeTakesOnlyAWholeNumberThatFitsTheFrame)
{
    open();
    // 500 is 01F4 in hexadecimal and fills the last two bytes before the closing 04. 70000 is
    // above 65535, the most that two bytes can hold. An empty list means that nothing may be
    // written.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"500", {"01,09,49,80,00,00,00,00,01,F4,04"}}, {"12.5", {}}, {"abc", {}}, {"70000", {}}, {"-1", {}},
    };
    for (const auto& [text, frames] : cases) {
        adapter.writes.clear();
        surface.setText("Testform.raw", text);
        click("Testform.setraw");
        EXPECT_EQ(written(), frames) << text;
    }
    // Four of the texts are refused, but just two of the refusals bring up this warning.
    EXPECT_EQ(op.texts("warning"),
              (std::vector<std::string>{"The set point must be a whole number from 0 to 65535.",
                                        "The set point must be a whole number from 0 to 65535."}));
}

class AmplitudeTest : public EngineeringTestsTest {
protected:
    // A calibration table of one row, 2000 at 20 dB. The set point is the same at every frequency,
    // so the expected level depends on the volts alone. 100 MHz is the entry at index 3, as index
    // 0 holds no calibration point.
    AmplitudeTest()
    {
        CalibrationTable& table = core.calibration;
        table.calibrationFrequencies = {0, 10, 50, 100, 200, 400};
        table.rows[1].levelDb = 20;
        table.rows[1].rowSetpoints = {0, 2000, 2000, 2000, 2000, 2000};
        table.rowCount = 1;
        surface.setText("Testform.frequency", "100");
        surface.setText("Testform.volts", "5");
    }
};

// The expected set point is 2000 x 11.38 / 20 = 1138, or 0472 in hexadecimal, the two bytes before
// the closing 04 of the 49,80 frame. The frequency frames come before it and the measurement
// request 25,00 comes last, after levelling has ended.
TEST_F(AmplitudeTest, VoltsAmplitudeSetsTheLevelWaitsForLevellingAndMeasures)
{
    open();
    // Replies to the same frame are used up in order: the first status request finds levelling
    // going on, so a second is sent, and that one ends the wait.
    adapter.respond("01,03,22,00,04", StatusReply(0x10));
    adapter.respond("01,03,22,00,04", StatusReply(0x00));
    click("Testform.setvolts");
    // 5 V is 11.38 dB: 2000 x 11.38 / 20 at the third calibration frequency.
    EXPECT_EQ(written(), (std::vector<std::string>{"01,03,47,00,04", "01,06,46,48,00,00,00,04",
                                                   "01,03,48,01,04", "01,09,49,80,00,00,00,00,04,72,04",
                                                   "01,03,22,00,04", "01,03,22,00,04", "01,03,25,00,04"}));
    EXPECT_TRUE(op.shown.empty());
}

TEST_F(AmplitudeTest, ALevellingThatNeverEndsSwitchesTheOutputOffAfterTenSeconds)
{
    open();
    // Enough replies to keep the status at 0x10 through the whole wait. The number is tied to how
    // often the code polls: a shorter interval would need more of them.
    for (int i = 0; i < 200; ++i) adapter.respond("01,03,22,00,04", StatusReply(0x10));
    const int64_t start = clock.monotonicNanoseconds();
    click("Testform.setvolts");
    const double waitedSeconds = static_cast<double>(clock.monotonicNanoseconds() - start) / 1e9;
    // The time is taken from the fake clock. The upper bound leaves a second for the last poll to
    // overrun the limit.
    EXPECT_GE(waitedSeconds, 10.0);
    EXPECT_LT(waitedSeconds, 11.0);
    EXPECT_EQ(written().back(), OutputOff);
    EXPECT_EQ(
        op.texts("warning"),
        std::vector<std::string>{
            "The instrument did not finish levelling within 10 s. The RF output has been switched off."});
}

TEST_F(AmplitudeTest, AFrequencyTheInstrumentRefusesGetsNoLevel)
{
    open();
    // Replaces the 100 MHz set by the constructor. The refusal comes before any write, so neither
    // a frequency nor a level frame goes out.
    surface.setText("Testform.frequency", "1200");
    click("Testform.setvolts");
    EXPECT_TRUE(adapter.writes.empty());
    EXPECT_EQ(op.texts("message"), std::vector<std::string>{"Frequency too High"});
}

// Builds count hexadecimal pairs with a comma between them and none at the end, 3 x count - 1
// characters in all. Values wrap after FF: Pairs(2, 0xFF) gives "FF,00".
std::string Pairs(int count, int first)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        const int value = (first + i) & 0xFF;
        const char digits[] = "0123456789ABCDEF";
        text += digits[value >> 4];
        text += digits[value & 0x0F];
    }
    return text;
}

TEST_F(EngineeringTestsTest, ATransferOf200CharactersIsTwoWrites)
{
    open();
    core.engineeringResponses.add("an older response");
    // 67 pairs with their separators: 200 characters, typed over three lines.
    const std::string text = Pairs(67, 0x10) + ",";
    ASSERT_EQ(text.size(), 201u);
    // The pieces of 90, 90 and 20 characters leave out the final comma. Both kinds of line break
    // must be dropped before the text is cut into blocks, or the pairs would shift.
    const std::string typed = text.substr(0, 90) + "\n" + text.substr(90, 90) + "\r\n" + text.substr(180, 20);
    surface.setText("Testform.transfertext", typed);
    click("Testform.sendthisdata");

    ASSERT_EQ(adapter.writes.size(), 2u);
    EXPECT_EQ(adapter.writes[0].byteCount, 64);
    // The first write takes 192 characters, which is 64 pairs starting at 0x10, so its last byte
    // is 0x10 + 63 = 0x4F and the next write starts at 0x50.
    EXPECT_EQ(adapter.writes[0].bytes[63], 0x4F);
    // The second holds the pairs of the last 8 characters, the rest of its area 0x01.
    EXPECT_EQ(adapter.writes[1].bytes, (std::vector<uint8_t>{0x50, 0x51, 0x52}));
    EXPECT_EQ(adapter.writes[1].data[3], 0x01);

    const std::vector<std::string> lines = Lines(core.engineeringResponses);
    // The older response is gone. Each write is shown as two lines of 32 bytes, which makes four,
    // followed by an empty line and the completion text.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], Pairs(32, 0x10) + ",");
    EXPECT_EQ(lines[2].substr(0, 12), "50,51,52,01,");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "File Transfer Complete");
}

TEST_F(EngineeringTestsTest, ATransferStopsAtABlockThatIsNotHex)
{
    open();
    // The 64 pairs and the comma after them fill characters 1 to 192, a complete first block.
    // "ZZ,01" is then characters 193 to 197, the range named in the warning.
    surface.setText("Testform.transfertext", Pairs(64, 0) + "," + "ZZ,01");
    click("Testform.sendthisdata");
    EXPECT_EQ(adapter.writes.size(), 1u);
    EXPECT_EQ(
        op.texts("warning"),
        std::vector<std::string>{"The transfer stopped at characters 193 to 197; nothing from there on was "
                                 "sent. Command refused: \"ZZ\" is not a hexadecimal byte"});
    // These are the two lines of the block that was sent; a stopped transfer adds no completion
    // text.
    EXPECT_EQ(core.engineeringResponses.size(), 2u);

    click("Testform.filetransfer");
    EXPECT_TRUE(surface.visible("Testform.transferpanel"));
    click("Testform.closetransfer");
    EXPECT_FALSE(surface.visible("Testform.transferpanel"));
}

// Passes each call on to the scripted adapter, except that a frame whose third byte is 0x4A, as
// the modulation button sends, throws. Other frames still get through, so the output can be
// switched off after the error.
class ThrowingOnWrite final : public Adapter {
public:
    explicit ThrowingOnWrite(ScriptedAdapter& inner) : inner_(inner) {}
    int32_t OpenDeviceInstance(const char* c, uint8_t i) override { return inner_.OpenDeviceInstance(c, i); }
    int32_t CloseDeviceInstance(uint32_t h) override { return inner_.CloseDeviceInstance(h); }
    bool GetSerialId(uint32_t h, char* s) override { return inner_.GetSerialId(h, s); }
    bool ConfigIoPorts(uint32_t h, uint32_t m) override { return inner_.ConfigIoPorts(h, m); }
    bool ReadIoPorts(uint32_t h, uint32_t* v) override { return inner_.ReadIoPorts(h, v); }
    int32_t WriteI2c(uint32_t h, UsbI2cIoTransaction* t) override
    {
        // Thrown before the call is passed on, so the failed frame does not appear among the
        // recorded writes.
        if (t->data[2] == 0x4A) throw std::runtime_error("the adapter failed.");
        return inner_.WriteI2c(h, t);
    }
    int32_t ReadI2c(uint32_t h, UsbI2cIoTransaction* t) override { return inner_.ReadI2c(h, t); }

private:
    // Held by reference, so the scripted adapter must outlive this one; the test below declares it
    // first.
    ScriptedAdapter& inner_;
};

// Built without the fixture, whose core is tied to the plain scripted adapter. The error must not
// escape from fire: the handler turns it into a warning and writes the output-off frame.
TEST(EngineeringErrorTest, AnErrorInAHandlerIsShownAndLeavesTheOutputOff)
{
    FakeClock clock;
    FakePump pump{clock};
    ScriptedOperator op;
    Surface surface;
    ScriptedAdapter recorded;
    ThrowingOnWrite adapter(recorded);
    RecordingWindows windows;
    ScriptedFileChooser chooser;
    Core core{adapter, clock, pump, op, surface};
    core.session.instrumentHandle = ServiceHandle;
    core.link.instrumentPresent = true;
    MainScreen screen{core, windows, chooser};

    // Switches the output on first, so that the frame sent after the error has something to switch
    // off.
    screen.events().fire("Testform.paon", Event::Click);
    surface.setItemIndex("Testform.modulation", 0);
    screen.events().fire("Testform.setmodulation", Event::Click);
    EXPECT_EQ(recorded.writtenTexts(), (std::vector<std::string>{"01,03,4B,80,04", OutputOff}));
    EXPECT_EQ(op.texts("warning"),
              std::vector<std::string>{"The engineering command failed: the adapter failed. "
                                       "The RF output has been switched off."});
}

}  // namespace
}  // namespace tv82::test
