// The close question and the shutdown, the clock, and the About and device list windows.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/app/ShellFixture.h"
#include "service/DeviceList.h"
#include "text/ClockText.h"

namespace tv82::test {
namespace {

// Most fixture tests put the shell into a state, call FormCloseQuery, FormClose or fire an event,
// and then read back the frames the adapter recorded, the handles it closed, the boxes shown and
// the surface's texts. FormCloseQuery saves settings that have been read, stops a run, asks and
// returns the answer. FormClose switches the output off and closes the link, so it comes second.
// Neither depends on the start having run, which is why some tests call them without it.
class Shutdown : public ShellFixture {
protected:
    void startWithInstrument()
    {
        // The device has to be there before start(), whose search would otherwise find nothing.
        // Instance 0 gets handle 100.
        addInstrument(0);
        start();
        // The start sends frames of its own; dropping them lets a test compare only what closing
        // sends.
        adapter.writes.clear();
    }
};

TEST_F(Shutdown, AnsweringNoKeepsTheProgramRunning)
{
    startWithInstrument();
    operatorBox.answers = {false};

    // No Exit event is fired for the field, so 33.5 in the file shows that the close question
    // takes over the field's text itself.
    surface.setText("Edit2", "33.5");
    EXPECT_FALSE(screen.FormCloseQuery());
    EXPECT_EQ(operatorBox.texts("confirm"), std::vector<std::string>{"Close TALV-8-2 ?"});
    // The settings were written before the question.
    std::ifstream settings(core.storageLocations.settingsFile);
    // The extra parentheses keep this from being read as a function declaration; the default-made
    // iterator marks the end of the stream.
    const std::string text((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("startfreq=33.5"), std::string::npos);
    EXPECT_TRUE(adapter.writes.empty());
    EXPECT_TRUE(adapter.closed.empty());
}

TEST_F(Shutdown, ClosingBeforeTheSettingsWereReadLeavesTheSettingsFileAlone)
{
    // start() is not called here, so the settings in memory are still the defaults and differ from
    // these.
    const std::string operatorsSettings = "[Data]\r\nstartfreq=33.5\r\nsinglelevel=5\r\nbordercolor=255\r\n";
    folder.write("TV82.INI", operatorsSettings);
    for (bool answer : {false, true}) {
        operatorBox.answers = {answer};
        EXPECT_EQ(screen.FormCloseQuery(), answer);
        // The whole text is compared, so even a rewrite with the same values in another order
        // would fail.
        EXPECT_EQ(TempFolder::read(core.storageLocations.settingsFile), operatorsSettings);
    }
}

// A close during a run: the run ends as STOP ends it, output off, before the question.
// Yes closes without the run's end message; No leaves the run to its own end.
TEST_F(Shutdown, ACloseDuringARunSwitchesTheOutputOffBeforeTheQuestion)
{
    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer ? "Yes" : "No");
        startWithInstrument();
        // The run is set up by hand and has no loop behind it, so the changes checked below come
        // from FormCloseQuery alone.
        core.run.runActive = true;
        core.run.runState = RunState::Dwelling;
        core.run.endReason = 0;
        operatorBox.clear();
        operatorBox.answers = {answer};
        std::vector<std::string> framesBeforeTheQuestion;
        // The frames are copied at the moment the box appears. Looking at them after the return
        // could not tell whether they went out before or after the question.
        operatorBox.onShown = [&](const ShownBox& box) {
            if (box.text == "Close TALV-8-2 ?") framesBeforeTheQuestion = adapter.frames();
        };

        ASSERT_EQ(screen.FormCloseQuery(), answer);
        // Output off comes first, then the level control's rest frame twice.
        EXPECT_EQ(framesBeforeTheQuestion,
                  (std::vector<std::string>{"01,03,4B,00,04", "01,09,49,81,00,00,00,00,00,00,04",
                                            "01,09,49,81,00,00,00,00,00,00,04"}));
        EXPECT_FALSE(core.run.runActive);
        EXPECT_EQ(core.run.endReason, endreason::StoppedByUser);
        EXPECT_EQ(core.run.runState, answer ? RunState::Idle : RunState::Ending);
        // One box: the question. The run's end message is left to its loop, which a Yes never reaches.
        EXPECT_EQ(operatorBox.shown.size(), 1u);
    }

    // Removes the frames sent by the query, leaving only those of FormClose to compare.
    adapter.writes.clear();
    screen.FormClose();
    EXPECT_FALSE(surface.enabled("Clocktimer"));
    EXPECT_FALSE(surface.enabled("statustimer"));
    // The output is switched off once more although the query has already done so; the link's
    // close is the last frame.
    EXPECT_EQ(adapter.frames(), (std::vector<std::string>{"01,03,4B,00,04", "01,03,4C,00,04"}));
    EXPECT_EQ(adapter.closed, std::vector<uint32_t>{100});
}

TEST_F(Shutdown, WithoutTheInstrumentNothingIsSentOrClosed)
{
    start();
    operatorBox.answers = {true};

    ASSERT_TRUE(screen.FormCloseQuery());
    EXPECT_EQ(operatorBox.texts("confirm"), std::vector<std::string>{"Close TALV-8-2 ?"});
    screen.FormClose();
    EXPECT_TRUE(adapter.writes.empty());
    EXPECT_TRUE(adapter.closed.empty());
}

TEST_F(Shutdown, WithTheLinkTakenDownTheShutdownStillSwitchesOffAndCloses)
{
    startWithInstrument();
    // The handle stays open while this flag is false, so the frames expected below show that the
    // shutdown does not depend on the flag.
    core.link.instrumentPresent = false;  // as the fourth link error leaves it
    screen.FormClose();
    EXPECT_EQ(adapter.frames(), (std::vector<std::string>{"01,03,4B,00,04", "01,03,4C,00,04"}));
    EXPECT_EQ(adapter.closed, std::vector<uint32_t>{100});
    EXPECT_TRUE(operatorBox.texts("warning").empty());
}

TEST_F(Shutdown, TellsWhenTheOutputCouldNotBeSwitchedOff)
{
    startWithInstrument();
    // The output goes on while the adapter still answers. Unplugging afterwards makes the
    // switching off in FormClose fail, which is the case the warning is for.
    core.commands.SetOutputControl(true);
    adapter.unplugAll();
    screen.FormClose();
    EXPECT_EQ(operatorBox.texts("warning").size(), 1u);
    EXPECT_EQ(surface.text("Label78"), "RF OUTPUT MAY STILL BE ON. Switch the TALV-8-2 Off.");
    EXPECT_EQ(surface.colour("Panel3"), colour::Red);
}

TEST_F(Shutdown, ACloseBeforeTheStartLeavesTheSettingsAndStartsNothing)
{
    folder.write("TV82.INI", "[Data]\r\nstartfreq=33\r\nsinglelevel=5\r\n");
    // With an instrument present, a start that still ran would send frames, so the empty writes at
    // the end do not merely mean that no device was found.
    addInstrument(0);
    operatorBox.answers = {true};
    ASSERT_TRUE(screen.FormCloseQuery());
    screen.FormClose();
    // The settings had not been read: the defaults must not replace them.
    EXPECT_EQ(TempFolder::read(core.storageLocations.settingsFile), "[Data]\r\nstartfreq=33\r\nsinglelevel=5\r\n");
    EXPECT_FALSE(surface.enabled("starttimer"));

    start();  // a start timer that fires all the same
    EXPECT_TRUE(adapter.openedClasses.empty());
    EXPECT_TRUE(adapter.writes.empty());
}

TEST_F(Shutdown, ACloseDuringTheStartSequenceStopsItThere)
{
    addInstrument(0);
    bool closed = false;
    // Runs whenever the start sequence handles events, and closes at the first such moment at
    // which the link is up.
    pump.always([&] {
        if (closed || !core.link.instrumentPresent) return;
        // Set before the close, because closing may handle events too and would enter this
        // callback again.
        closed = true;
        operatorBox.answers = {true};
        if (screen.FormCloseQuery()) screen.FormClose();
    });
    start();

    // Without this check the test could go on although the close had never happened.
    ASSERT_TRUE(closed);
    const std::vector<std::string> frames = adapter.frames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back(), "01,03,4C,00,04");  // nothing after the link's close
    EXPECT_EQ(adapter.closed, std::vector<uint32_t>{100});
    EXPECT_FALSE(surface.enabled("statustimer"));
    EXPECT_FALSE(core.session.startupDone);
    EXPECT_TRUE(operatorBox.texts("warning").empty());  // no calibration warning after the close
}

TEST_F(Shutdown, ExitAsksTheMainWindowToClose)
{
    // The menu item puts a close request to the windows and does not close anything itself.
    screen.events().fire("Exit1", Event::Click);
    EXPECT_EQ(windows.requests, std::vector<std::string>{"close TV82Screen"});
}

TEST(ClockText, IsDayMonthNameYearAndTwentyFourHourTime)
{
    // The fields run from year to second. Day 5 stays without a leading zero, while 9 and 7 become
    // 09:07.
    EXPECT_EQ(FormatClockText({2014, 3, 5, 9, 7, 0}), "5 March 2014 09:07");
    // Seconds are dropped, not rounded: 23:59:59 still reads 23:59.
    EXPECT_EQ(FormatClockText({2026, 12, 31, 23, 59, 59}), "31 December 2026 23:59");
    EXPECT_EQ(FormatClockText({2000, 1, 1, 0, 0, 0}), "1 January 2000 00:00");
}

TEST_F(Shutdown, TheClockTimerShowsTheTimeAndSlowsDown)
{
    clock.setLocal({2014, 3, 5, 9, 7, 30});
    screen.events().fire("Clocktimer", Event::Timer);

    EXPECT_EQ(core.session.clockText, "5 March 2014 09:07");
    EXPECT_EQ(surface.text("Label14"), "5 March 2014 09:07");
    EXPECT_EQ(surface.hint("Label14"), "Tempus Fugit");
    // The tick sets its own timer's interval, so the change applies from the first shown time on.
    EXPECT_EQ(surface.interval("Clocktimer"), 30000);
}

TEST_F(Shutdown, AboutAndDeviceListAskTheInstrumentForItsVersion)
{
    startWithInstrument();

    screen.events().fire("About1", Event::Click);
    // The click only requests the window, so the test fires the activation itself; that is where
    // the texts are filled in.
    screen.events().fire(aboutbox::Window, Event::Activate);
    EXPECT_EQ(surface.text(aboutbox::Window), "About Corvane Divirozoduv Ltd - TALV-8-2  v1.29");
    EXPECT_EQ(surface.text(aboutbox::VersionLabel), "Software Version 1.29 1st December 2014");

    screen.events().fire("System1", Event::Click);
    screen.events().fire(devicelist::Window, Event::Activate);
    EXPECT_EQ(surface.text(devicelist::Window), "TALV-8-2 Details");

    // One version request for each of the two windows: the second does not reuse the first one's
    // reply.
    EXPECT_EQ(adapter.frames(), (std::vector<std::string>{"01,03,20,00,04", "01,03,20,00,04"}));
    EXPECT_EQ(windows.requests.back(), "showModal Hkeeping");
}

TEST_F(Shutdown, ActivationSetsTheHighestLevel)
{
    // A value other than 20, so that the result can only come from the activation.
    core.limits.maxlevel = 3.0f;
    screen.events().fire("TV82Screen", Event::Activate);
    EXPECT_FLOAT_EQ(core.limits.maxlevel, 20.0f);
}

}  // namespace
}  // namespace tv82::test
