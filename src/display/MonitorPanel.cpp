#include "display/MonitorPanel.h"

#include <algorithm>

#include "app/Core.h"
#include "display/ActiveChannels.h"
#include "records/TestSetup.h"
#include "run/PointVerdict.h"
#include "run/RunControls.h"

namespace tv82 {

namespace {
constexpr uint32_t Pink = 0x00FF80FF;
constexpr uint8_t TicksPerBarDraw = 8;
constexpr const char* ContinuousCaption = "Continuous";
constexpr const char* StopCaption = "STOP";
}  // namespace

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
    if (core_.session.startupDone && !TimerRunning()) RequestReadings();
    for (size_t i = 0; i < ChannelCount; ++i) {
        if (!core_.ansettings[i].active) continue;
        uint16_t row = static_cast<uint16_t>(BarRow(core_.status.channelReadings[i]));
        PeakHighMark[i] = std::min(PeakHighMark[i], row);
        PeakLowMark[i] = std::max(PeakLowMark[i], row);
    }
    if (paintBars) paintBars(Bars());
}

MonitorInputs MonitorPanel::Bars() const
{
    return MonitorInputs{core_.ansettings,
                         core_.status.channelReadings,
                         core_.status.channelReadingTexts,
                         PeakHighMark,
                         PeakLowMark,
                         core_.settings.bordercolor,
                         core_.settings.gridcolor};
}

void MonitorPanel::ChannelActiveClick(int channel)
{
    size_t i = static_cast<size_t>(channel);
    core_.ansettings[i].active = core_.surface.checked(runcontrol::ChannelActiveBoxes[i]);
    RecountActiveChannels(core_.ansettings, core_.ActiveChannelBits, core_.surface);
    RequestReadings();
    DrawMonitorBars();
}

// Without an instrument nothing can answer: the request would only wait and report a
// read error over the status panel's own message. The bars keep the last readings.
void MonitorPanel::RequestReadings()
{
    if (core_.link.instrumentPresent) core_.replies.RequestAnalogueValues();
}

bool MonitorPanel::TimerRunning() const
{
    return core_.surface.known(runcontrol::MonitorTimer) && core_.surface.enabled(runcontrol::MonitorTimer);
}

void MonitorPanel::Button13Click()
{
    // The caption says whether monitoring runs: a tick stops the timer while it reads,
    // and a click then would find it stopped.
    Surface& s = core_.surface;
    const bool running = s.text(runcontrol::ContinuousButton) != StopCaption;
    s.setEnabled(runcontrol::MonitorTimer, running);
    if (running) ResetPeakMarkers();
    s.setText(runcontrol::ContinuousButton, running ? StopCaption : ContinuousCaption);
}

void MonitorPanel::antimerTimer()
{
    Surface& s = core_.surface;
    s.setEnabled(runcontrol::MonitorTimer, false);
    ++MonitorTick;
    RequestReadings();
    if (MonitorTick < TicksPerBarDraw) {
        core_.pump.processEvents();
    } else {
        DrawMonitorBars();
        MonitorTick = 0;
    }
    // The tick lets other events run: "STOP", a test start or the transducer selection
    // may have ended continuous monitoring meanwhile, and each of them puts the caption
    // back. Only monitoring that is still wanted goes on.
    if (s.text(runcontrol::ContinuousButton) == StopCaption) s.setEnabled(runcontrol::MonitorTimer, true);
}

}  // namespace tv82
