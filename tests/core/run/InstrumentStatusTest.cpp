/*
 * Checks how status and measurement replies become run flags and lamp colours, and how long the
 * requests for them wait. Some tests hand a status byte or run state straight to core.replies and
 * read back core.run and the surface; others queue reply blocks in the fake adapter. Waits are
 * counted in changes of the fake clock. Lamps and setup carry over between cases, so the loops
 * reset what the next case depends on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/link/LinkFixture.h"

namespace tv82::test {
namespace {

class InstrumentStatusTest : public LinkFixture {
protected:
    // The second byte counts what follows it: 0x06 covers C3, three zeros, the status and the
    // closing 0x04.
    static Block StatusReplyBlock(uint8_t status)
    {
        return MakeBlock({0x01, 0x06, 0xC3, 0, 0, 0, status, 0x04});
    }
    static Block MeasurementBlock()
    {
        return MakeBlock({0x01, 0x0F, 0xC5, 0x10, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0x04});
    }
};

// The bits of 0x11 act separately: 0x01 reports the fault, 0x10 sets levelling. The fault mode is
// not set here, so its default must be 1 or 2, the modes that act on the fault in the next test.
TEST_F(InstrumentStatusTest, AmplifierFaultDuringARunEndsIt)
{
    core.run.runActive = true;
    core.run.runState = RunState::Dwelling;
    std::vector<bool> timer;
    surface.setListener([&](const std::string& name, Property p) {
        if (name == "statustimer" && p == Property::Enabled) timer.push_back(surface.enabled(name));
    });

    core.replies.ApplyStatusByte(0x11);

    EXPECT_EQ(core.run.endReason, endreason::AmplifierFault);
    EXPECT_TRUE(core.run.stopRequested);
    EXPECT_EQ(core.run.runState, RunState::Ending);
    EXPECT_TRUE(core.run.levelling);
    EXPECT_EQ(surface.colour("Shape11"), colour::Red);
    EXPECT_EQ(surface.colour("Testform.pastatus"), colour::Red);
    EXPECT_EQ(timer, (std::vector<bool>{false, true}));  // stopped, then started afresh
}

struct FaultModeCase {
    int32_t pafaultmode;
    uint8_t status;
    uint32_t amplifierLamp;
    bool runEnded;
};

TEST_F(InstrumentStatusTest, FaultModeDecidesTheAmplifierLamp)
{
    const std::vector<FaultModeCase> cases = {
        {1, 0x01, colour::Red, true},         {2, 0x01, colour::Red, true},
        {1, 0x00, colour::ButtonFace, false}, {0, 0x01, colour::ButtonFace, false},
        {3, 0x01, colour::ButtonFace, false},
    };
    for (const auto& c : cases) {
        // A stopRequested left from an earlier case would hide a wrong result in the next.
        core.run = RunFlags{};
        core.run.runActive = true;
        core.run.levelling = true;
        core.setup.pafaultmode = c.pafaultmode;
        core.replies.ApplyStatusByte(c.status);
        EXPECT_EQ(surface.colour("Shape11"), c.amplifierLamp) << c.pafaultmode << " " << int(c.status);
        EXPECT_EQ(core.run.stopRequested, c.runEnded) << c.pafaultmode << " " << int(c.status);
        EXPECT_FALSE(core.run.levelling);
    }
    core.setup.pafaultmode = 1;
    core.replies.ApplyStatusByte(0x00);
    EXPECT_EQ(surface.colour("Testform.pastatus"), colour::Lime);
}

struct LampCase {
    RunState state;
    uint32_t ready, running, settling, modulation, standby, prompt;
};

TEST_F(InstrumentStatusTest, StatusLampsFollowTheRunState)
{
    constexpr uint32_t off = colour::ButtonFace, lime = colour::Lime, blue = colour::Blue, red = colour::Red;
    const std::vector<LampCase> cases = {
        {RunState::Idle, lime, off, off, off, lime, off},
        {RunState::Ending, lime, off, off, off, lime, off},
        {RunState::Starting, off, off, blue, off, off, off},
        {RunState::Measure, off, off, blue, off, off, off},
        // Dwelling leaves Modulation, Standby and EUT Prompt as they were (red here).
        {RunState::Dwelling, off, lime, off, red, red, red},
        {RunState::StartDwell, off, lime, off, red, red, red},
    };
    for (const auto& c : cases) {
        // Red is a marker: no state tried here gives these lamps red, so red afterwards means
        // untouched.
        for (const char* lamp : {"Shape1", "shape2", "Shape3", "Shape4", "Shape5", "Shape8"})
            surface.setColour(lamp, red);
        surface.setColour("Shape9", red);
        core.run.runState = c.state;
        // Starting and Measure, the two states with a blue settling lamp, cancel the prompt pulse;
        // the other four leave it.
        core.run.promptPulseActive = true;
        core.replies.UpdateStatusLamps();
        const auto s = static_cast<int>(c.state);
        EXPECT_EQ(surface.colour("Shape9"), off) << s;
        EXPECT_EQ(surface.colour("Shape1"), c.ready) << s;
        EXPECT_EQ(surface.colour("shape2"), c.running) << s;
        EXPECT_EQ(surface.colour("Shape3"), c.settling) << s;
        EXPECT_EQ(surface.colour("Shape4"), c.modulation) << s;
        EXPECT_EQ(surface.colour("Shape5"), c.standby) << s;
        EXPECT_EQ(surface.colour("Shape8"), c.prompt) << s;
        EXPECT_EQ(core.run.promptPulseActive, c.settling != blue) << s;
    }

    core.link.instrumentPresent = false;
    core.run.runState = RunState::Idle;
    surface.setColour("Shape1", red);
    core.replies.UpdateStatusLamps();
    EXPECT_EQ(surface.colour("Shape9"), red);
    EXPECT_EQ(surface.colour("Shape1"), red);  // nothing else changes
}

// The flag starts true to show that the poll clears it; a stale true would pass for an answer.
// Unanswered, the poll takes 2 + 5 + 63 = 70 clock changes, and the 21 rounds only wait, since
// reads stays at 1.
TEST_F(InstrumentStatusTest, PollStatusReadsOnceThenWaitsUpToTwentyOneRounds)
{
    core.status.statusReplySeen = true;
    core.replies.PollStatus();
    EXPECT_FALSE(core.status.statusReplySeen);
    EXPECT_EQ(adapter.writtenTexts(), std::vector<std::string>{"01,03,22,00,04"});
    EXPECT_EQ(adapter.reads, 1);
    EXPECT_EQ(clockChangesSinceStart(), 2 + 5 + 21 * 3);
}

TEST_F(InstrumentStatusTest, PollStatusStopsAsSoonAsTheReplyIsSeen)
{
    adapter.respond("01,03,22,00,04", StatusReplyBlock(0x10));
    core.replies.PollStatus();
    EXPECT_TRUE(core.status.statusReplySeen);
    EXPECT_TRUE(core.run.levelling);
    EXPECT_EQ(clockChangesSinceStart(), 2 + 5);

    // A read made by another handler during the waits also ends it.
    adapter.queue(Block{});  // the poll's own read finds nothing
    adapter.queue(StatusReplyBlock(0x00));
    const int64_t start = clock.monotonicNanoseconds();
    // Change 20 falls after the fixed 7 and inside the waiting rounds. The poll then returns
    // before change 30, far short of the full 70.
    pump.at(start + 20 * ClockChangeNs, [&] { core.link.ReadReplies(); });
    core.replies.PollStatus();
    EXPECT_TRUE(core.status.statusReplySeen);
    EXPECT_FALSE(core.run.levelling);
    EXPECT_LT(clock.monotonicNanoseconds() - start, 30 * ClockChangeNs);
}

struct AnalogueCase {
    int replyRound;  // 0: never
    bool result;
    int reads;
};

// Each round makes one read, up to 21. A reply in round 20 ends the reading but still returns
// false, so false does not mean that no values came in.
TEST_F(InstrumentStatusTest, AnalogueValuesMustArriveBeforeRoundTwenty)
{
    const std::vector<AnalogueCase> cases = {
        {1, true, 1}, {19, true, 19}, {20, false, 20}, {21, false, 21}, {0, false, 21}};
    for (const auto& c : cases) {
        adapter.blocks.clear();
        adapter.reads = 0;
        adapter.writes.clear();
        // For round 19 this queues 18 empty blocks, so the nineteenth read finds the measurement.
        for (int round = 1; round < c.replyRound; ++round) adapter.queue(Block{});
        if (c.replyRound > 0) adapter.queue(MeasurementBlock());
        EXPECT_EQ(core.replies.RequestAnalogueValues(), c.result) << c.replyRound;
        EXPECT_EQ(adapter.reads, c.reads) << c.replyRound;
        EXPECT_EQ(adapter.writtenTexts(), std::vector<std::string>{"01,03,25,00,04"});
    }
}

// Settling silences the first tick and logging the second. Ending counts as idle, so the last two
// ticks each send a poll.
TEST_F(InstrumentStatusTest, StatusTimerPollsOnlyWhenIdleAndNotLogging)
{
    core.run.runState = RunState::Settling;
    core.replies.statustimerTimer();
    core.run.runState = RunState::Idle;
    core.link.diagnosticsLogging = true;
    core.replies.statustimerTimer();
    EXPECT_TRUE(adapter.writes.empty());

    core.link.diagnosticsLogging = false;
    core.replies.statustimerTimer();
    core.run.runState = RunState::Ending;
    core.replies.statustimerTimer();
    EXPECT_EQ(adapter.writtenTexts(), (std::vector<std::string>{"01,03,22,00,04", "01,03,22,00,04"}));
}

}  // namespace
}  // namespace tv82::test
