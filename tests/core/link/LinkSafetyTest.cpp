// The frames that leave the instrument safe: written with the link taken down, retried,
// never counted as link errors; what the link knows of the RF output; the link's close,
// after which nothing is written, read or waited for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/link/LinkFixture.h"

namespace tv82::test {
namespace {

class LinkSafety : public LinkFixture {};

TEST_F(LinkSafety, SafetyFramesAreWrittenWithTheLinkDownAndCountNoError)
{
    core.link.instrumentPresent = false;  // as the fourth link error leaves it
    core.link.SendCommand("01,03,4B,80,04");
    EXPECT_TRUE(adapter.writtenTexts().empty());

    EXPECT_TRUE(core.commands.SafeOutputOff());
    EXPECT_TRUE(core.commands.SafeZeroOutput());
    EXPECT_EQ(adapter.writtenTexts(),
              (std::vector<std::string>{"01,03,4B,00,04", "01,09,49,81,00,00,00,00,00,00,04"}));
    EXPECT_EQ(core.link.linkErrorCount, 1);

    core.session.instrumentHandle = 0;  // no instrument was ever found: nothing to write to
    EXPECT_FALSE(core.commands.SafeOutputOff());
    EXPECT_EQ(adapter.writtenTexts().size(), 2u);
}

TEST_F(LinkSafety, OutputOffIsTriedThreeTimesAndTheLinkRemembersWhetherItTook)
{
    core.commands.SetOutputControl(true);
    EXPECT_TRUE(core.link.OutputMayBeOn());

    adapter.writeResult = 0;
    EXPECT_FALSE(core.commands.SafeOutputOff());
    EXPECT_EQ(adapter.writtenTexts().size(), 4u);  // on, then off three times
    EXPECT_EQ(core.link.linkErrorCount, 1);
    EXPECT_TRUE(core.link.OutputMayBeOn());
    EXPECT_EQ(core.link.failedWrites(), 3u);

    adapter.writeResult.reset();
    EXPECT_TRUE(core.commands.SafeOutputOff());
    EXPECT_FALSE(core.link.OutputMayBeOn());
    // An "on" that the adapter did not take may still have reached the instrument.
    adapter.writeResult = 0;
    core.link.SendCommand("01,03,4B,81,04");
    EXPECT_TRUE(core.link.OutputMayBeOn());
}

TEST_F(LinkSafety, WarningThatTheOutputMayStillBeOn)
{
    core.link.WarnOutputMayBeOn();
    EXPECT_EQ(surface.text("Label78"), "RF OUTPUT MAY STILL BE ON. Switch the TALV-8-2 Off.");
    EXPECT_EQ(surface.colour("Panel3"), colour::Red);
    EXPECT_TRUE(surface.visible("Label80"));
    EXPECT_EQ(op.texts("warning"),
              std::vector<std::string>{"The TALV-8-2 did not take the command to switch its RF output off. The RF "
                                       "output may still be on: switch the TALV-8-2 off at its power switch."});
}

TEST_F(LinkSafety, AfterTheCloseNothingIsWrittenReadOrWaitedFor)
{
    core.link.instrumentPresent = false;  // even with the link down the close frame goes
    core.link.Close();
    EXPECT_EQ(adapter.writtenTexts(), std::vector<std::string>{"01,03,4C,00,04"});
    EXPECT_TRUE(core.link.closed());

    core.link.instrumentPresent = true;
    const int64_t before = clock.monotonicNanoseconds();
    const int reads = adapter.reads;
    core.link.SendCommand("01,03,22,00,04");
    core.commands.SafeOutputOff();
    core.link.ReadReplies();
    core.link.WaitClockChanges(100, true);
    core.link.Close();
    EXPECT_EQ(adapter.writtenTexts().size(), 1u);
    EXPECT_EQ(adapter.reads, reads);
    EXPECT_EQ(clock.monotonicNanoseconds(), before);
}

TEST_F(LinkSafety, InvalidConditionsAreShownWithoutCounting)
{
    for (int i = 0; i < 5; ++i) core.link.ShowLinkError(18);
    EXPECT_EQ(surface.text("Label78"), "The Run has Ended. (Invalid Conditions).");
    EXPECT_EQ(core.link.linkErrorCount, 1);
    EXPECT_TRUE(core.link.instrumentPresent);
}

}  // namespace
}  // namespace tv82::test
