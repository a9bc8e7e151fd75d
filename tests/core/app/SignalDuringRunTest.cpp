// Signals during a run of the window, on the fake clock against the simulated instrument:
// a terminating signal ends the program, the terminal's stop request (Ctrl-Z) ends the
// run before the program lets itself be stopped. Neither may rewrite how a run ended once
// it has reached its end: not in the recovery journal, the end reason or the message.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/MainScreen.h"
#include "core/run/RunBench.h"
#include "link/Protocol.h"
#include "run/EndReasons.h"
#include "service/EngineeringTests.h"
#include "storage/JournalFile.h"
#include "support/RecordingWindows.h"
#include "support/ScriptedFileChooser.h"
#include "support/TempFolder.h"

namespace tv82::test {
namespace {

constexpr const char* LinkClose = "01,03,4C,00,04";
constexpr const char* OutputOnFrame = "01,03,4B,80,04";
constexpr const char* StoppedMessage = "The Run has been Stopped by User. ";
constexpr const char* EndedMessage = "The Run has Ended. ";

// The main screen on a run bench whose pre-scan is done: the test is a run of three points.
struct SignalBench {
    SignalBench()
    {
        run.core.storageLocations = {temp.path() / "TV82.INI", temp.folder() + "Documents/"};
        run.core.settings.userdatapath = temp.folder() + "data/";
        run.core.settings.resultspath = temp.folder() + "results/";
        run.core.settings.readFromFile = true;
        run.core.journal.Enable();
        run.Connect();
        run.ShortPreScan();
    }

    std::optional<uint32_t> journaledEnd()
    {
        run.core.journal.WaitUntilWritten();
        const JournalRead read = ReadJournalFile(run.core.journal.PathOf(JournalKind::Results));
        EXPECT_TRUE(read.run) << read.problem;
        return read.run ? read.run->endReason : std::nullopt;
    }

    TempFolder temp;
    RunBench run;
    RecordingWindows windows;
    ScriptedFileChooser chooser;
    MainScreen screen{run.core, windows, chooser};
};

struct Moment {
    const char* name;
    std::function<bool(const RunBench&)> reached;
    uint32_t endReason;  // how the run ends when the signal comes then
    const char* message;
};

bool AtTheLastPoint(const RunBench& b)
{
    return b.core.run.runActive && !b.core.preScan.preScanActive && b.core.currentPoint == 3;
}

const Moment Moments[] = {
    {"the second point dwells",
     [](const RunBench& b) {
         return b.core.run.runActive && b.core.currentPoint == 2 && b.core.run.runState == RunState::Dwelling;
     },
     endreason::StoppedByUser, StoppedMessage},
    {"the run has reached its end",
     [](const RunBench& b) { return AtTheLastPoint(b) && b.core.run.runState == RunState::Ending; },
     endreason::Ended, EndedMessage},
    {"its end is switching the output off",
     [](const RunBench& b) {
         return AtTheLastPoint(b) && !b.adapter.writes().empty() && b.adapter.writes().back() == protocol::OutputOff;
     },
     endreason::Ended, EndedMessage},
};

// The program ends on the signal, output off and the link closed, without a box.
TEST(SignalDuringRun, ATerminatingSignalLeavesARunThatHasReachedItsEndAsItEnded)
{
    for (const Moment& moment : Moments) {
        SCOPED_TRACE(moment.name);
        SignalBench b;
        b.run.When([&b, &moment] { return moment.reached(b.run); }, [&b] { b.screen.EndOnSignal(); });
        b.run.core.runs.Button15Click();

        EXPECT_EQ(b.run.core.run.endReason, moment.endReason);
        EXPECT_EQ(b.journaledEnd(), moment.endReason);
        const std::vector<std::string> frames = b.run.Sent();
        ASSERT_GE(frames.size(), 2u);
        EXPECT_EQ(frames[frames.size() - 2], protocol::OutputOff);
        EXPECT_EQ(frames.back(), LinkClose);
        EXPECT_TRUE(b.run.ErrorTexts().empty());
    }
}

// A close answered Yes ends the program the same way: what the run had reached stays.
TEST(SignalDuringRun, ACloseAnsweredYesLeavesARunThatHasReachedItsEndAsItEnded)
{
    for (const Moment& moment : Moments) {
        SCOPED_TRACE(moment.name);
        SignalBench b;
        b.run.op.answers = {true};  // "Close TALV-8-2 ?": Yes
        b.run.When([&b, &moment] { return moment.reached(b.run); }, [&b] { b.screen.FormCloseQuery(); });
        b.run.core.runs.Button15Click();

        EXPECT_EQ(b.run.core.run.endReason, moment.endReason);
        EXPECT_EQ(b.journaledEnd(), moment.endReason);
        EXPECT_FALSE(b.run.adapter.model().outputOn());
    }
    // A pre-scan that has reached its last entry.
    SignalBench b;
    b.run.op.answers = {true};
    b.run.When([&b] { return b.run.core.preScan.preScanActive && b.run.core.run.runState == RunState::Ending; },
               [&b] { b.screen.FormCloseQuery(); });
    b.run.core.runs.button2click();
    EXPECT_EQ(b.run.op.texts("confirm"), std::vector<std::string>{"Close TALV-8-2 ?"});
    EXPECT_EQ(b.run.core.run.endReason, endreason::PreScanComplete);
}

// Ctrl-Z: the output goes off before the program may stop; when it goes on, the run has
// ended and says how.
TEST(SignalDuringRun, TheTerminalsStopRequestEndsTheRunFirstAndKeepsAnEndAlreadyReached)
{
    for (const Moment& moment : Moments) {
        SCOPED_TRACE(moment.name);
        SignalBench b;
        std::optional<bool> mayStop;
        bool outputOnAtTheStop = true;
        b.run.When([&b, &moment] { return moment.reached(b.run); },
                   [&] {
                       mayStop = b.screen.EndRunBeforeTerminalStop();
                       outputOnAtTheStop = b.run.adapter.model().outputOn();
                   });
        b.run.core.runs.Button15Click();

        EXPECT_EQ(mayStop, true);
        EXPECT_FALSE(outputOnAtTheStop);
        EXPECT_EQ(b.run.core.run.endReason, moment.endReason);
        EXPECT_EQ(b.journaledEnd(), moment.endReason);
        EXPECT_EQ(b.run.ErrorTexts(), std::vector<std::string>{moment.message});
        EXPECT_FALSE(b.run.core.link.closed());
    }
}

// A stop request while a close request's switching off handles events between its
// frames waits for it; then the program may stop.
TEST(SignalDuringRun, TheTerminalsStopRequestWaitsForASwitchingOffUnderWay)
{
    SignalBench b;
    std::optional<bool> mayStopMeanwhile;
    std::optional<bool> mayStopAfter;
    b.run.op.answers = {false};  // "Close TALV-8-2 ?": No
    b.run.When([&b] { return Moments[0].reached(b.run); },
               [&] {
                   b.run.pump.at(b.run.clock.monotonicNanoseconds(),
                                 [&] { mayStopMeanwhile = b.screen.EndRunBeforeTerminalStop(); });
                   b.screen.FormCloseQuery();
                   mayStopAfter = b.screen.EndRunBeforeTerminalStop();
               });
    b.run.core.runs.Button15Click();

    EXPECT_EQ(mayStopMeanwhile, false);
    EXPECT_EQ(mayStopAfter, true);
    EXPECT_EQ(b.run.core.run.endReason, endreason::StoppedByUser);
}

// Outside a run the program stops at once; an output the engineering window switched on
// (by its PA On, or by a raw frame the link knows nothing of) goes off first.
TEST(SignalDuringRun, OutsideARunTheStopRequestOnlySwitchesOffAnOutputLeftOn)
{
    struct Case {
        const char* name;
        std::function<void(SignalBench&)> before;
        bool switchedOff;
    };
    const Case cases[] = {
        {"idle", [](SignalBench&) {}, false},
        {"the engineering window's PA On", [](SignalBench& b) { b.run.core.commands.SetOutputControl(true); }, true},
        {"the engineering window open, a raw frame sent",
         [](SignalBench& b) {
             b.screen.engineering().FormActivate();
             b.run.surface.setText(testform::CommandBox, OutputOnFrame);
             b.screen.engineering().SendI2cStringClick();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SignalBench b;
        c.before(b);
        b.run.Sent();
        EXPECT_TRUE(b.screen.EndRunBeforeTerminalStop());
        EXPECT_EQ(b.run.Sent(), c.switchedOff ? std::vector<std::string>{protocol::OutputOff} : std::vector<std::string>{});
        EXPECT_FALSE(b.run.adapter.model().outputOn());
    }
}

}  // namespace
}  // namespace tv82::test
