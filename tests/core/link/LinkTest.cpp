/*
 * Runs the link inside a whole core, with a scripted adapter below it and a fake clock beside it.
 * Going out, command text becomes one 64-byte write followed by a wait; coming in, ReadReplies
 * takes a block, joins frames split between blocks and dispatches them, which shows on the
 * surface. Failures appear on Label78 and Panel3, and numbered ones also add to a count that in
 * the end takes the link down. A test queues its blocks before it reads, and both directions share
 * the diagnostics lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/link/LinkFixture.h"
#include "link/LinkErrors.h"

namespace tv82::test {
namespace {

class LinkTest : public LinkFixture {};

std::vector<std::string> Lines(const BoundedLineList& list)
{
    return {list.lines().begin(), list.lines().end()};
}

// Places the tail at a chosen offset: 60 zeros and four bytes fill a 64-byte block exactly, so a
// frame begun there must finish in the next one.
std::vector<uint8_t> ZerosThen(size_t zeros, const std::vector<uint8_t>& tail)
{
    std::vector<uint8_t> bytes(zeros + tail.size(), 0x00);
    for (size_t i = 0; i < tail.size(); ++i) bytes[zeros + i] = tail[i];
    return bytes;
}

TEST_F(LinkTest, SendCommandWritesOneFrameAndWaitsTwoClockChanges)
{
    core.link.SendCommand("01,03,25,00,04");

    ASSERT_EQ(adapter.writes.size(), 1u);
    const RecordedWrite& write = adapter.writes[0];
    EXPECT_EQ(write.handle, static_cast<uint32_t>(InstrumentHandle));
    EXPECT_EQ(write.slaveAddress, 0x9A);
    EXPECT_EQ(write.byteCount, 5);
    EXPECT_EQ(write.bytes, (std::vector<uint8_t>{0x01, 0x03, 0x25, 0x00, 0x04}));
    // The unused rest of the block is filled with 01, not with zeros.
    for (size_t i = 5; i < 64; ++i) EXPECT_EQ(write.data[i], 0x01) << i;
    EXPECT_EQ(clockChangesSinceStart(), 2);
    EXPECT_EQ(pump.pumpCount(), 1);  // one wait for both, handling events
}

// The text is checked before anything else happens, so a bad byte leaves no write, no "Tx" line
// and no wait, even with logging on.
TEST_F(LinkTest, RefusedCommandIsNotWritten)
{
    core.link.diagnosticsLogging = true;
    core.link.SendCommand("01,0G,25,00,04");

    EXPECT_TRUE(adapter.writes.empty());
    EXPECT_EQ(op.texts("warning"),
              std::vector<std::string>{"Command refused: \"0G\" is not a hexadecimal byte"});
    EXPECT_TRUE(core.diagnosticsList.empty());
    EXPECT_EQ(clockChangesSinceStart(), 0);
}

TEST_F(LinkTest, ShortWriteReportsLinkErrorSix)
{
    // The adapter reports 3 bytes taken where a whole write was asked for, which counts as a
    // failed write.
    adapter.writeResult = 3;
    core.link.SendCommand("01,03,25,00,04");

    EXPECT_EQ(adapter.writes.size(), 1u);  // not repeated
    EXPECT_EQ(surface.text("Label78"), "I2C Write Error.");
    EXPECT_EQ(surface.colour("Panel3"), colour::Red);
    // The count starts at 1, so a single error makes it 2.
    EXPECT_EQ(core.link.linkErrorCount, 2);
}

TEST_F(LinkTest, WithTheInstrumentAbsentNothingIsWrittenButReadsStillHappen)
{
    core.link.instrumentPresent = false;
    core.link.diagnosticsLogging = true;
    surface.setVisible("Label80", false);
    surface.setVisible("Button12", false);

    core.link.SendCommand("01,03,20,00,04");
    EXPECT_TRUE(adapter.writes.empty());
    EXPECT_EQ(clockChangesSinceStart(), 0);

    // A negative result stands for a failed read; the link must show it even though it takes the
    // instrument to be absent.
    adapter.readResult = -1;
    core.link.ReadReplies();
    EXPECT_EQ(adapter.reads, 1);
    EXPECT_EQ(adapter.lastReadSlaveAddress, 0x9A);
    EXPECT_EQ(adapter.lastReadByteCount, 64);
    EXPECT_EQ(surface.text("Label78"), "TALV-8-2 I2C Error");
    EXPECT_EQ(surface.colour("Panel3"), colour::Red);
    // Not a numbered error: not counted, and the caption and "Clear" stay hidden.
    EXPECT_FALSE(surface.visible("Label80"));
    EXPECT_FALSE(surface.visible("Button12"));
    EXPECT_EQ(core.link.linkErrorCount, 1);
    // The failed read is still logged, and no "Tx" line came before it.
    const auto& lines = core.diagnosticsList;
    // The 64 bytes of one read are logged as two lines of 32.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 3), "Rx ");
}

TEST_F(LinkTest, FailedReadStoresNothing)
{
    adapter.queue(MakeBlock({0x01, 0x03, 0xC4, 0x05, 0x04}));
    // One byte short of 64 is already a failure. The second read is whole, so a frame wrongly kept
    // from the first would be dispatched there.
    adapter.readResult = 63;
    core.link.ReadReplies();
    adapter.readResult.reset();
    core.link.ReadReplies();
    EXPECT_FALSE(surface.known("Diagform.status"));
}

TEST_F(LinkTest, FrameSplitOverTwoReadsIsDispatchedAfterTheSecond)
{
    // The block ends on the status byte 05; the missing 04 opens the next block, which brings a
    // second frame as well.
    adapter.queue(MakeBlock(ZerosThen(60, {0x01, 0x03, 0xC4, 0x05})));
    adapter.queue(MakeBlock({0x04, 0x01, 0x03, 0xC4, 0x07, 0x04}));

    core.link.ReadReplies();
    EXPECT_FALSE(surface.known("Diagform.status"));
    std::vector<std::string> statuses;
    // Both statuses arrive in one read and the second overwrites the first, so only a listener can
    // see that 5 came before 7.
    surface.setListener([&](const std::string& name, Property) {
        if (name == "Diagform.status") statuses.push_back(surface.text(name));
    });
    core.link.ReadReplies();
    EXPECT_EQ(statuses, (std::vector<std::string>{"5", "7"}));
}

TEST_F(LinkTest, ClearReceiveBufferDropsAPartialFrame)
{
    adapter.queue(MakeBlock(ZerosThen(60, {0x01, 0x03, 0xC4, 0x05})));
    adapter.queue(MakeBlock({0x04}));
    core.link.ReadReplies();
    // The four bytes from the first read have to go as well; otherwise the 04 in the next block
    // would complete their frame.
    core.link.ClearReceiveBuffer();
    core.link.ReadReplies();
    EXPECT_FALSE(surface.known("Diagform.status"));
    uint8_t byte = 0;
    EXPECT_FALSE(core.link.PopReceivedByte(byte));
}

TEST_F(LinkTest, DiagnosticsLinesGoToTheListsAndTheSink)
{
    std::vector<std::string> sunk;
    core.link.diagnosticsSink = [&](const std::string& line) { sunk.push_back(line); };
    core.link.diagnosticsLogging = true;

    core.link.SendCommand("01,03,22,00,04");
    adapter.queue(MakeBlock({0x01, 0x06, 0xC3, 0x00, 0x00, 0x00, 0x10, 0x04}));
    core.link.ReadReplies();

    // The frame's 8 bytes and 24 zeros make 32 entries of three characters, which is the 96
    // checked below; the comma after the last entry stays.
    std::string first = "01,06,C3,00,00,00,10,04,";
    for (int i = 8; i < 32; ++i) first += "00,";
    std::string second;
    for (int i = 0; i < 32; ++i) second += "00,";
    const std::vector<std::string> expected{"Tx 01,03,22,00,04", "Rx " + first, "Rx " + second};
    EXPECT_EQ(Lines(core.diagnosticsList), expected);
    EXPECT_EQ(sunk, expected);
    EXPECT_EQ(first.size(), 96u);
    // This list takes replies only, without the "Rx " in front and without the sent command.
    EXPECT_EQ(Lines(core.engineeringResponses), (std::vector<std::string>{first, second}));

    core.link.diagnosticsLogging = false;
    core.link.SendCommand("01,03,22,00,04");
    core.link.ReadReplies();
    // With logging off, neither the command nor the read adds a line to the three already there.
    EXPECT_EQ(sunk.size(), 3u);
}

TEST(LinkErrors, MessageTable)
{
    // Codes without a text of their own, such as 9 and 255, fall back to a message that carries
    // the number.
    const std::vector<std::pair<uint8_t, std::string>> table = {
        {1, "Serial Number Not Found."},
        {2, "Write Error."},
        {3, "Configuration Error."},
        {4, "Read Error."},
        {5, "Closing Error."},
        {6, "I2C Write Error."},
        {7, "I2C Read Error."},
        {9, "Unspecified Error #9"},
        {10, "Control out of Limits."},
        {11, "Error Reading I/O Ports"},
        {12, "PA STATUS ERROR. Run Stopped. "},
        {18, "The Run has Ended. (Invalid Conditions)."},
        {19, "The Run has Ended. Control Error."},
        {20, "Connection Error"},
        {255, "Unspecified Error #255"},
    };
    // Without the cast a uint8_t would be printed as a character.
    for (const auto& [code, message] : table) EXPECT_EQ(LinkErrorMessage(code), message) << int(code);
}

TEST_F(LinkTest, FourthLinkErrorTakesTheLinkDown)
{
    surface.setVisible("Button11", false);
    // Three errors are tolerated whatever their codes; Button11 stays hidden until the link is
    // down.
    for (int report = 1; report <= 3; ++report) {
        core.link.ReportLinkError(7);
        EXPECT_TRUE(core.link.instrumentPresent) << report;
        EXPECT_FALSE(surface.visible("Button11")) << report;
    }
    core.link.ReportLinkError(20);
    EXPECT_FALSE(core.link.instrumentPresent);
    EXPECT_TRUE(surface.visible("Button11"));
    EXPECT_EQ(surface.text("Label78"), "Connection Error");  // still shown
    EXPECT_TRUE(surface.visible("Label78"));
    EXPECT_TRUE(surface.visible("Label80"));
    EXPECT_TRUE(surface.visible("Button12"));
    EXPECT_EQ(surface.colour("Panel3"), colour::Red);

    // A reconnect brings the link back but not the count: the next error takes it down again.
    core.link.instrumentPresent = true;
    core.link.ReportLinkError(6);
    EXPECT_FALSE(core.link.instrumentPresent);
}

// The two ways to clear differ: the panel click resets the colour and the message but leaves
// Label80 and Button12 showing, while Button12 hides those too.
TEST_F(LinkTest, ClearAndPanelClickClearTheError)
{
    core.link.ReportLinkError(3);
    core.statusPanel.Panel3Click();
    EXPECT_EQ(surface.colour("Panel3"), colour::Lime);
    EXPECT_EQ(surface.text("Label78"), "");
    EXPECT_TRUE(surface.visible("Label80"));
    EXPECT_TRUE(surface.visible("Button12"));

    core.link.ReportLinkError(3);
    core.statusPanel.Button12Click();
    EXPECT_EQ(surface.colour("Panel3"), colour::Lime);
    EXPECT_EQ(surface.text("Label78"), "");
    EXPECT_FALSE(surface.visible("Label80"));
    EXPECT_FALSE(surface.visible("Button12"));
}

// Records every wait the link asks for; the clock jumps to each deadline.
class RecordingPump final : public Pump {
public:
    explicit RecordingPump(FakeClock& clock) : clock_(clock) {}
    void processEvents() override { ++pumps; }
    void waitUntil(int64_t deadlineNs, bool pumpMessages) override
    {
        waits.emplace_back(deadlineNs, pumpMessages);
        // Jumping to the deadline lets the caller find its time already reached, so the test takes
        // no real time.
        clock_.setNs(deadlineNs);
    }
    std::vector<std::pair<int64_t, bool>> waits;
    int pumps = 0;

private:
    FakeClock& clock_;
};

TEST(WaitClockChanges, SleepsOnceToTheNthBoundaryThroughThePump)
{
    FakeClock clock;
    RecordingPump pump(clock);
    ScriptedOperator op;
    Surface surface;
    ScriptedAdapter adapter;
    // Declared last, the core is destroyed before the doubles passed to it.
    Core core(adapter, clock, pump, op, surface);

    core.link.WaitClockChanges(0, true);
    EXPECT_TRUE(pump.waits.empty());

    const int64_t boundary = 64 * ClockChangeNs;  // 1 s
    // The deadline is the start rounded down to a clock change, plus the number of changes. From
    // -5 ms, rounding down gives change -1, and two more give change 1; rounding towards zero
    // would give change 2.
    struct Case {
        int64_t startNs;
        uint8_t changes;
        bool pumping;
        int64_t deadlineNs;
    } cases[] = {
        {boundary + 5'000'000, 3, true, boundary + 3 * ClockChangeNs},  // part way into a clock change
        {boundary, 1, false, boundary + ClockChangeNs},                 // on a boundary: the next one
        {boundary - 1, 18, true, boundary + 17 * ClockChangeNs},        // just before one: it counts
        {boundary + 1, 255, true, boundary + 255 * ClockChangeNs},
        {-5'000'000, 2, true, ClockChangeNs},  // a clock before its origin floors downwards
    };
    for (const Case& c : cases) {
        pump.waits.clear();
        clock.setNs(c.startNs);
        core.link.WaitClockChanges(c.changes, c.pumping);
        EXPECT_EQ(pump.waits, (std::vector<std::pair<int64_t, bool>>{{c.deadlineNs, c.pumping}}))
            << int(c.changes) << " changes from " << c.startNs;
    }
    EXPECT_EQ(pump.pumps, 0);  // all waiting went through waitUntil
}

}  // namespace
}  // namespace tv82::test
