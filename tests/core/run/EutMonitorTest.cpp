/*
 * Checks how monitor readings become channel faults, lamps, stored verdicts and bar marks, and how
 * the modulation and prompt settings become frames to the instrument. The verdict tests write
 * readings straight into the core's status and call the monitor, so no run is needed. One update
 * sets the lamps and the momentary fault flag together, and a dwelling point also keeps the fault
 * in its result row. The stimulus tests connect first and compare the exact frames sent, whereas
 * the status choice is tested on the flag alone.
 */
#include <gtest/gtest.h>

#include <array>

#include "RunBench.h"
#include "display/MonitorPanel.h"
#include "run/RunControls.h"
#include "run/StatusControls.h"

namespace tv82 {
namespace {

using test::RunBench;

constexpr uint32_t Pink = 0x00FF80FF;

TEST(EutVerdict, ChannelFaultsFollowTheThresholdsOfActiveChannels)
{
    // Both thresholds belong to the allowed range: 3.00 and 2.00 pass, 3.01 and 1.99 do not. An
    // inactive channel is not in fault even at 9 V. With the limits crossed, low 4 and high 3, a
    // reading of 3.5 is below one and above the other, so it is a fault.
    struct Case {
        float low, high, reading;
        bool active, fault;
    } cases[] = {
        {2.0f, 3.0f, 3.00f, true, false}, {2.0f, 3.0f, 3.01f, true, true},   {2.0f, 3.0f, 2.00f, true, false},
        {2.0f, 3.0f, 1.99f, true, true},  {2.0f, 3.0f, 9.00f, false, false}, {4.0f, 3.0f, 3.50f, true, true},
    };
    for (const auto& c : cases) {
        EutChannelSettings channel;
        channel.lowThreshold = c.low;
        channel.highThreshold = c.high;
        channel.active = c.active;
        EXPECT_EQ(ChannelInFault(channel, c.reading), c.fault) << c.low << ".." << c.high << " " << c.reading;
    }
}

TEST(EutVerdict, LampsAndFlagFollowEveryReading)
{
    RunBench bench;
    Core& core = bench.core;
    core.ansettings[3].active = false;
    // Only the second channel counts as a fault here: 3.5 is over its limit, while the 9.0 of the
    // fourth belongs to a channel switched off above and turns its lamp white.
    core.status.channelReadings = {2.5f, 3.5f, 2.5f, 9.0f};
    core.monitor.UpdateChannelLamps();

    EXPECT_EQ(bench.surface.colour("Shape12"), colour::Lime);
    EXPECT_EQ(bench.surface.colour("Shape14"), Pink);
    EXPECT_EQ(bench.surface.colour("Shape13"), colour::Lime);
    EXPECT_EQ(bench.surface.colour("Shape15"), colour::White);
    EXPECT_EQ(bench.surface.colour("Shape7"), colour::Red);
    EXPECT_EQ(bench.surface.colour("Shape6"), colour::ButtonFace);
    EXPECT_TRUE(core.run.eutFaultNow);

    // Exactly on the upper limit, which is still inside. The flag follows the latest reading and
    // clears by itself; it does not hold an earlier fault.
    core.status.channelReadings[1] = 3.0f;
    core.monitor.UpdateChannelLamps();
    EXPECT_EQ(bench.surface.colour("Shape7"), colour::ButtonFace);
    EXPECT_EQ(bench.surface.colour("Shape6"), colour::Lime);
    EXPECT_FALSE(core.run.eutFaultNow);
}

TEST(EutVerdict, APointKeepsEveryFaultOfItsDwellAndNothingFromOutsideIt)
{
    const std::array<bool, ChannelCount> none{};
    const std::array<bool, ChannelCount> onlyB{false, true, false, false};
    struct Case {
        RunState state;
        uint8_t mode;
        bool counts;
    } cases[] = {
        {RunState::Dwelling, testmode::Standard, true},   {RunState::Dwelling, testmode::Single, true},
        {RunState::StartDwell, testmode::Custom, true},   {RunState::Settling, testmode::Standard, false},
        {RunState::ReadDrive, testmode::Standard, false},  // a pre-scan's
        {RunState::Ending, testmode::Standard, false},    {RunState::Idle, testmode::Standard, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        RunBench bench;
        Core& core = bench.core;
        core.setup.testmode = c.mode;
        core.run.runState = c.state;
        // A row well inside the table, so that its neighbour, row 6, can be checked for stray
        // writes.
        core.currentPoint = 7;
        // The mode decides which table takes the verdict. The other table's row 7 is watched as
        // well, so a fault stored under the wrong mode is noticed.
        ResultTable& table = c.mode == testmode::Single ? core.SingleResults : core.SweepResults;
        ResultTable& other = c.mode == testmode::Single ? core.SweepResults : core.SingleResults;

        // B out of its limits at one check, then every channel back inside at the next.
        core.status.channelReadings = {2.5f, 3.5f, 2.5f, 2.5f};
        core.monitor.UpdateChannelLamps();
        core.status.channelReadings[1] = 2.5f;
        core.monitor.UpdateChannelLamps();

        // The momentary flag has cleared with the second check, but a counting state must still
        // have the fault and its channel in the row. That difference is the point of the test.
        EXPECT_FALSE(core.run.eutFaultNow);
        EXPECT_EQ(table[7].eutFault, c.counts ? 1 : 0);
        EXPECT_EQ(table[7].faultedChannels, c.counts ? onlyB : none);
        EXPECT_EQ(other[7].eutFault, 0);
        EXPECT_EQ(table[6].eutFault, 0);

        // A fault a point already holds (a finished run's last point, a loaded file) is
        // never cleared by a check that passes.
        table[7].eutFault = 1;
        core.monitor.UpdateChannelLamps();
        EXPECT_EQ(table[7].eutFault, 1);
    }
}

TEST(EutVerdict, ChannelBoxesMakeChannelsInactive)
{
    RunBench bench;
    bench.Connect();
    for (int i = 0; i < ChannelCount; ++i) {
        bench.surface.setChecked(runcontrol::ChannelActiveBoxes[static_cast<size_t>(i)], false);
        bench.core.monitor.ChannelActiveClick(i);
    }
    // With no active channel there is nothing to be in fault, so the pass lamp is lit and the flag
    // stays clear.
    EXPECT_EQ(bench.core.ActiveChannelBits, 0);
    EXPECT_FALSE(bench.surface.enabled("Label4"));
    for (const char* lamp : runcontrol::ChannelLamps) EXPECT_EQ(bench.surface.colour(lamp), colour::White);
    EXPECT_EQ(bench.surface.colour("Shape6"), colour::Lime);
    EXPECT_FALSE(bench.core.run.eutFaultNow);

    bench.surface.setChecked("CheckBox6", true);
    bench.core.monitor.CheckBox6Click();
    // Each channel has the bit of its index: CheckBox6 stands for the third channel, 1 << 2 = 4.
    // One active channel is enough to enable the label again.
    EXPECT_EQ(bench.core.ActiveChannelBits, 4);
    EXPECT_TRUE(bench.surface.enabled("Label4"));
}

TEST(EutVerdict, PeakMarksStartAtTheReadingAndMoveOutwardsOnly)
{
    RunBench bench;
    Core& core = bench.core;
    core.status.channelReadings = {5.0f, 5.0f, 5.0f, 5.0f};
    core.monitor.ResetPeakMarkers();
    // Rows count downwards, 25 to the volt from 260 at 0 V: 260 - 5 x 25 = 135. Both marks begin
    // at the present reading.
    EXPECT_EQ(core.monitor.PeakHighMark[0], 135);
    EXPECT_EQ(core.monitor.PeakLowMark[0], 135);
    EXPECT_EQ(core.trackers.runningMin[0], 11.0f);
    EXPECT_EQ(core.trackers.runningMax[0], 0.0f);

    core.status.channelReadings[0] = 6.0f;
    core.monitor.DrawMonitorBars();
    core.status.channelReadings[0] = 4.0f;
    core.monitor.DrawMonitorBars();
    // 6 V gives row 110 and 4 V gives row 160. The high mark stays at 110 although the last
    // reading was lower, since each mark moves only away from the start.
    EXPECT_EQ(core.monitor.PeakHighMark[0], 110);
    EXPECT_EQ(core.monitor.PeakLowMark[0], 160);

    EXPECT_EQ(BarRow(0.0f), 260);
    EXPECT_EQ(BarRow(10.0f), 10);
    EXPECT_EQ(BarRow(0.5f), 248);  // 12.5 rounds to the even 12
    EXPECT_EQ(BarRow(1.5f), 222);  // 37.5 to 38
    // Readings beyond the scale are held at its ends, so a bar does not leave the rows 10 to 260.
    EXPECT_EQ(BarRow(12.0f), 10);
    EXPECT_EQ(BarRow(-1.0f), 260);
}

TEST(EutStimulus, ModulationChoicesSetTheTextsAndTheFrames)
{
    struct Case {
        // Choice 0 sends the same frame for on and off, so its case expects that frame twice and a
        // lamp that never turns red. The pulsed choices share one depth text and differ in one
        // byte of the frame.
        int index;
        std::string field, depth, frame;
        uint32_t lamp;
    } cases[] = {
        {0, "None", "No Modulation", "01,03,4A,80,04", colour::ButtonFace},
        {1, "1Hz", "Pulsed Modulation. 100% Depth", "01,03,4A,40,04", colour::Red},
        {2, "20Hz", "Pulsed Modulation. 100% Depth", "01,03,4A,20,04", colour::Red},
        {3, "200Hz", "Pulsed Modulation. 100% Depth", "01,03,4A,10,04", colour::Red},
        {4, "1kHz", "Modulation =80%", "01,03,4A,82,04", colour::Red},
    };
    for (const auto& c : cases) {
        RunBench bench;
        bench.Connect();
        bench.Modulation(c.index);
        EXPECT_EQ(bench.surface.text(runcontrol::ModulationField), c.field);
        EXPECT_EQ(bench.surface.text(runcontrol::ModulationDepthText), c.depth);
        EXPECT_EQ(bench.core.setup.modulation, c.index);
        bench.core.eut.ModulationOn();
        EXPECT_EQ(bench.surface.colour(control::ModulationLamp), c.lamp);
        bench.core.eut.ModulationOff();
        EXPECT_EQ(bench.surface.colour(control::ModulationLamp), colour::ButtonFace);
        // The list is compared whole, so choosing the modulation must send nothing by itself; only
        // switching it on and off does.
        EXPECT_EQ(bench.Sent(), (std::vector<std::string>{c.frame, "01,03,4A,80,04"}));
    }
}

TEST(EutStimulus, PromptIsKeptOnOrPulsedOncePerPoint)
{
    RunBench bench;
    bench.Connect();
    Core& core = bench.core;

    // Prompt 2 keeps the output on and sends its frame at each call, while prompt 1 sends one on
    // and off pair and then ignores further calls for the same point.
    bench.EutPrompt(2);
    core.eut.EutPrompt(true);
    core.eut.EutPrompt(true);
    EXPECT_EQ(bench.Sent(), std::vector<std::string>(2, "01,03,4B,81,04"));
    EXPECT_EQ(bench.surface.colour(control::EutPromptLamp), colour::Lime);

    bench.EutPrompt(1);
    int64_t before = bench.clock.monotonicNanoseconds();
    core.eut.EutPrompt(true);
    core.eut.EutPrompt(true);
    EXPECT_EQ(bench.Sent(), (std::vector<std::string>{"01,03,4B,81,04", "01,03,4B,80,04"}));
    // The pulse lasts at least 5 x 15.625 ms = 78.125 ms on the fake clock, and the call returns
    // only after the off frame.
    EXPECT_GE(bench.clock.monotonicNanoseconds() - before, 5 * 15'625'000);
    EXPECT_EQ(bench.surface.colour(control::EutPromptLamp), colour::ButtonFace);
    // A lamp update in the settling state readies the pulse for the next point. Without it the
    // call below would send nothing, like the second call above.
    core.run.runState = RunState::Settling;
    core.replies.UpdateStatusLamps();  // a new point
    core.eut.EutPrompt(true);
    EXPECT_EQ(bench.Sent(), (std::vector<std::string>{"01,03,4B,81,04", "01,03,4B,80,04"}));

    for (int prompt : {0, 1, 2}) {
        bench.EutPrompt(prompt);
        core.eut.EutPrompt(false);
        EXPECT_EQ(bench.Sent(), std::vector<std::string>{"01,03,4B,80,04"}) << prompt;
    }
    bench.EutPrompt(0);
    // With prompt 0 even a request to switch on sends the off frame.
    core.eut.EutPrompt(true);
    EXPECT_EQ(bench.Sent(), std::vector<std::string>{"01,03,4B,80,04"});
}

TEST(EutStimulus, StatusChoiceDecidesTheHaltAndClearsTheFault)
{
    RunBench bench;
    Core& core = bench.core;
    core.run.eutFaultNow = true;
    // Making a choice clears the flag, which is why the fault is set again before each question
    // about the halt. Choice 1 then asks for a halt, and choice 2 lets the run go on with the same
    // fault.
    bench.EutStatus(1);
    EXPECT_FALSE(core.run.eutFaultNow);
    core.run.eutFaultNow = true;
    EXPECT_TRUE(core.eut.HaltRequested());
    bench.EutStatus(2);
    core.run.eutFaultNow = true;
    EXPECT_FALSE(core.eut.HaltRequested());
    EXPECT_EQ(core.setup.statusindex, 2);
}

}  // namespace
}  // namespace tv82
