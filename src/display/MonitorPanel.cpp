#include "display/MonitorPanel.h"

#include <algorithm>
#include <cmath>

#include "app/Core.h"
#include "display/ActiveChannels.h"
#include "run/PointVerdict.h"
#include "run/RunControls.h"
#include "setup/TestSetup.h"

namespace tv82 {

namespace {
constexpr uint32_t Pink = 0x00FF80FF;
}

int BarRow(float volts)
{
    double row = BarBottomRow - std::nearbyint(25.0 * static_cast<double>(volts));
    if (std::isnan(row)) return BarBottomRow;
    return static_cast<int>(std::clamp(row, double{BarTopRow}, double{BarBottomRow}));
}

bool ChannelInFault(const EutChannelSettings& channel, float readingVolts)
{
    return channel.active &&
           (readingVolts > channel.highThreshold || !(readingVolts >= channel.lowThreshold));
}

MonitorPanel::MonitorPanel(Core& core) : core_(core) {}

void MonitorPanel::UpdateChannelLamps()
{
    bool fault = false;
    std::array<bool, ChannelCount> channelsInFault{};
    for (size_t i = 0; i < ChannelCount; ++i) {
        const EutChannelSettings& channel = core_.ansettings[i];
        channelsInFault[i] = ChannelInFault(channel, core_.status.channelReadings[i]);
        uint32_t lamp = !channel.active ? colour::White : channelsInFault[i] ? Pink : colour::Lime;
        core_.surface.setColour(runcontrol::ChannelLamps[i], lamp);
        fault = fault || channelsInFault[i];
    }
    core_.surface.setColour(runcontrol::EutFaultLamp, fault ? colour::Red : colour::ButtonFace);
    core_.surface.setColour(runcontrol::EutOkLamp, fault ? colour::ButtonFace : colour::Lime);

    ResultTable* table = nullptr;
    if (core_.setup.testmode == testmode::Standard || core_.setup.testmode == testmode::Custom)
        table = &core_.SweepResults;
    else if (core_.setup.testmode == testmode::Single)
        table = &core_.SingleResults;
    // The lamps and the halt flag show the EUT as it is now; the point keeps every fault
    // of its dwell, so a later check that passes does not clear it.
    if (table != nullptr && core_.currentPoint <= ResultCapacity && CheckCountsForPoint(core_.run.runState))
        KeepEutVerdict((*table)[core_.currentPoint], channelsInFault);
    core_.run.eutFaultNow = fault;
}

void MonitorPanel::ResetPeakMarkers()
{
    for (size_t i = 0; i < ChannelCount; ++i) {
        core_.trackers.runningMin[i] = 11.0f;
        core_.trackers.runningMax[i] = 0.0f;
        uint16_t row = static_cast<uint16_t>(BarRow(core_.status.channelReadings[i]));
        PeakHighMark[i] = row;
        PeakLowMark[i] = row;
    }
}

void MonitorPanel::DrawMonitorBars()
{
    // While continuous monitoring runs, its own ticks fetch the readings.
    bool continuous =
        core_.surface.known(runcontrol::MonitorTimer) && core_.surface.enabled(runcontrol::MonitorTimer);
    if (core_.startupDone && !continuous) core_.replies.RequestAnalogueValues();
    for (size_t i = 0; i < ChannelCount; ++i) {
        if (!core_.ansettings[i].active) continue;
        uint16_t row = static_cast<uint16_t>(BarRow(core_.status.channelReadings[i]));
        PeakHighMark[i] = std::min(PeakHighMark[i], row);
        PeakLowMark[i] = std::max(PeakLowMark[i], row);
    }
    if (paintBars) paintBars();
}

void MonitorPanel::ChannelActiveClick(int channel)
{
    size_t i = static_cast<size_t>(channel);
    core_.ansettings[i].active = core_.surface.checked(runcontrol::ChannelActiveBoxes[i]);
    RecountActiveChannels(core_.ansettings, core_.ActiveChannelBits, core_.surface);
    core_.replies.RequestAnalogueValues();
    DrawMonitorBars();
}

}  // namespace tv82
