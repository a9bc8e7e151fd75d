// The simulated instrument's faults against the pre-scan and the conventional test, on
// the fake clock: how each run ends, what the operator is told, that the instrument's
// RF output is left off whenever the bus takes the frame (and that the operator is told
// when it does not), and that the program can go on afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RunBench.h"
#include "run/StatusControls.h"
#include "usbi2cio/ProfileParser.h"

namespace tv82 {
namespace {

using test::RunBench;
using usbi2cio::LinkFault;

enum class Kind { PreScan, Test };

struct Outcome {
    uint32_t reason;
    std::string box;    // the last box shown after the fault; empty when none was
    std::string panel;  // the status panel's text at the end
    bool outputOff;     // what the simulated instrument did, not what was sent
    bool linkUp;
};

struct Fault {
    const char* name;
    std::string profile;
    std::function<void(RunBench&)> inject;  // as the run settles its second point
    std::function<void(RunBench&)> heal;    // the bench repaired; null when it cannot be
    Outcome preScan;
    Outcome test;
};

const std::string PreScanEnded = "The Pre-Scan has Ended";
const std::string RunEnded = "The Run has Ended. ";
const std::string Stopped = "The Run has been Stopped by User. ";
const std::string NotResponding = "Instrument Not Responding";
const std::string MayBeOnPanel = "RF OUTPUT MAY STILL BE ON. Switch the TALV-8-2 Off.";
const std::string MayBeOnBox =
    "The TALV-8-2 did not take the command to switch its RF output off. The RF output may still be on: "
    "switch the TALV-8-2 off at its power switch.";

usbi2cio::SimProfile Profile(const std::string& text)
{
    std::vector<std::string> errors;
    usbi2cio::SimProfile profile = usbi2cio::ParseProfile(text, errors);
    EXPECT_TRUE(errors.empty());
    return profile;
}

void InjectUnreachable(RunBench& bench)
{
    bench.adapter.model().injectReply({0x01, 0x03, 0xD0, 0x00, 0x04});
}

const Fault Faults[] = {
    {"one short write", "",
     [](RunBench& b) { b.adapter.injectFault(LinkFault::ShortWrite); }, nullptr,
     {endreason::PreScanComplete, PreScanEnded, PreScanEnded, true, true},
     {endreason::Ended, RunEnded, RunEnded, true, true}},
    // The fourth failed write takes the link down; the bus is back for the switch-off,
    // which takes three tries.
    {"a burst of six failed writes", "",
     [](RunBench& b) { b.adapter.injectFault(LinkFault::ShortWrite, 6); }, nullptr,
     {endreason::LinkLost, "", "I2C Write Error.", true, false},
     {endreason::LinkLost, "", "I2C Write Error.", true, false}},
    {"failed reads", "",
     [](RunBench& b) { b.adapter.injectFault(LinkFault::FailedRead, 10); }, nullptr,
     {endreason::PreScanComplete, PreScanEnded, PreScanEnded, true, true},
     {endreason::Ended, RunEnded, RunEnded, true, true}},
    {"garbage bytes", "",
     [](RunBench& b) { b.adapter.injectFault(LinkFault::GarbageRead, 20); }, nullptr,
     {endreason::PreScanComplete, PreScanEnded, PreScanEnded, true, true},
     {endreason::Ended, RunEnded, RunEnded, true, true}},
    {"split frames", "",
     [](RunBench& b) { b.adapter.injectFault(LinkFault::SplitRead, 20); }, nullptr,
     {endreason::PreScanComplete, PreScanEnded, PreScanEnded, true, true},
     {endreason::Ended, RunEnded, RunEnded, true, true}},
    {"every read failing", "",
     [](RunBench& b) { b.adapter.injectFault(LinkFault::FailedRead, 1'000'000); },
     [](RunBench& b) { b.adapter.bus().device(0)->faults.failedReads.clear(); },
     {endreason::InstrumentNotResponding, NotResponding, NotResponding, true, true},
     {endreason::InstrumentNotResponding, NotResponding, NotResponding, true, true}},
    {"a silent instrument", "",
     [](RunBench& b) { b.adapter.setSilent(true); },
     [](RunBench& b) { b.adapter.setSilent(false); },
     {endreason::InstrumentNotResponding, NotResponding, NotResponding, true, true},
     {endreason::InstrumentNotResponding, NotResponding, NotResponding, true, true}},
    {"levelling that never ends", "levelling_ms = 600000\nsettle_ms = 600000\n", nullptr, nullptr,
     {endreason::InstrumentNotResponding, NotResponding, NotResponding, true, true},
     {endreason::InstrumentNotResponding, NotResponding, NotResponding, true, true}},
    {"the instrument vanishing", "",
     [](RunBench& b) { b.adapter.bus().device(0)->open = false; }, nullptr,
     {endreason::LinkLost, MayBeOnBox, MayBeOnPanel, false, false},
     {endreason::LinkLost, MayBeOnBox, MayBeOnPanel, false, false}},
    {"a PA fault", "",
     [](RunBench& b) { b.adapter.model().setPaFault(true); },
     [](RunBench& b) { b.adapter.model().setPaFault(false); },
     {endreason::AmplifierFault, "", "PA STATUS ERROR. Run Stopped. ", true, true},
     {endreason::AmplifierFault, "", "PA STATUS ERROR. Run Stopped. ", true, true}},
    {"an unreachable set point, abandoned", "", InjectUnreachable, [](RunBench&) {},
     {endreason::StoppedByUser, Stopped, Stopped, true, true},
     {endreason::StoppedByUser, Stopped, Stopped, true, true}},
};

// The pre-scan values of a 10 to 11 MHz sweep in 5 % steps at 10 V, as a healthy
// instrument gives them.
void FillPreScan(RunBench& bench)
{
    PreScanTable& table = bench.core.preScan;
    table[1] = {10.0f, 941};
    table[2] = {10.5f, 942};
    table[3] = {11.0f, 943};
    table.preScanCount = 3;
    bench.core.setup.prescanmode = testmode::Standard;
    TakeLevellingFromSetup(bench.core.setup, table);
    bench.core.setupPanel.UpdateTestTypeControls();
}

void StartRun(RunBench& bench, Kind kind)
{
    if (kind == Kind::PreScan)
        bench.core.runs.button2click();
    else
        bench.core.runs.Button15Click();
}

std::string LastOutputControlFrame(const std::vector<std::string>& frames)
{
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        if (it->rfind("01,03,4B,", 0) == 0) return *it;
    return "";
}

TEST(FaultMatrix, EveryFaultEndsTheRunSafelyAndSaysWhy)
{
    for (const Fault& fault : Faults) {
        for (Kind kind : {Kind::PreScan, Kind::Test}) {
            const Outcome& expected = kind == Kind::PreScan ? fault.preScan : fault.test;
            SCOPED_TRACE(std::string(fault.name) + (kind == Kind::PreScan ? ", pre-scan" : ", test"));
            RunBench bench(Profile(fault.profile));
            bench.Connect();
            bench.Standard("10", "11", "5", "10", "1");
            if (kind == Kind::Test) FillPreScan(bench);
            if (fault.inject) {
                bench.When(
                    [&bench, kind] {
                        const bool secondPoint = kind == Kind::PreScan ? bench.core.preScan.preScanCount == 1
                                                                       : bench.core.currentPoint == 2;
                        return secondPoint && bench.core.run.runState == RunState::Settling;
                    },
                    [&bench, &fault] {
                        bench.op.clear();
                        fault.inject(bench);
                    });
            }
            StartRun(bench, kind);

            EXPECT_EQ(bench.core.run.endReason, expected.reason);
            EXPECT_EQ(bench.op.shown.empty() ? "" : bench.op.shown.back().text, expected.box);
            EXPECT_EQ(bench.surface.text(control::ErrorText), expected.panel);
            EXPECT_EQ(LastOutputControlFrame(bench.adapter.writes()), "01,03,4B,00,04");
            EXPECT_EQ(!bench.adapter.model().outputOn(), expected.outputOff);
            EXPECT_EQ(bench.core.link.OutputMayBeOn(), !expected.outputOff);
            EXPECT_EQ(bench.core.link.instrumentPresent, expected.linkUp);

            // Nothing is left running, and the controls the run locked are back.
            EXPECT_FALSE(bench.core.run.runActive);
            EXPECT_EQ(bench.core.run.runState, RunState::Idle);
            EXPECT_FALSE(bench.core.runs.RunInProgress());
            EXPECT_TRUE(bench.surface.enabled("Button2"));
            EXPECT_TRUE(bench.surface.enabled("Button6"));
            if (!expected.linkUp) {
                EXPECT_TRUE(bench.surface.visible("Button11"));  // "Re Connect"
                continue;
            }
            if (!fault.heal) continue;
            fault.heal(bench);
            if (kind == Kind::Test) FillPreScan(bench);
            bench.op.clear();
            StartRun(bench, kind);
            EXPECT_EQ(bench.op.texts("confirmOk"),
                      std::vector<std::string>{kind == Kind::PreScan ? PreScanEnded : RunEnded});
        }
    }
}

}  // namespace
}  // namespace tv82
