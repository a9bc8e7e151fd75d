// The EUT analogue verdict of the monitor panel: the channel lamps, the EUT "OK" and
// "Fault" lamps, the fault flag the runs act on, the peak-hold marks of the bars, the
// channel-active boxes and continuous monitoring. Painting the bars is the render
// layer's: it draws the picture of this state that paintBars is handed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "display/MonitorPicture.h"
#include "records/EutChannels.h"
#include "records/RunRecords.h"

namespace tv82 {

class Core;

// A channel is in fault when it is active and its reading lies outside its thresholds;
// a reading equal to a threshold is inside.
bool ChannelInFault(const EutChannelSettings& channel, float readingVolts);

class MonitorPanel {
public:
    explicit MonitorPanel(Core& core);

    // Lamps and flag from the latest readings, after every measurement reply; while a
    // point dwells, its record keeps the faults found.
    void UpdateChannelLamps();
    // Peak marks to the latest readings; running extremes restarted.
    void ResetPeakMarkers();
    // Fresh readings (unless continuous monitoring is fetching them), peak marks
    // followed, then the bars painted.
    void DrawMonitorBars();

    // "Channel A Active".."Channel D Active" (channel 0..3).
    void ChannelActiveClick(int channel);
    void CheckBox5Click() { ChannelActiveClick(0); }
    void CheckBox6Click() { ChannelActiveClick(1); }
    void CheckBox7Click() { ChannelActiveClick(2); }
    void CheckBox8Click() { ChannelActiveClick(3); }
    // "Reset".
    void Button14Click() { ResetPeakMarkers(); }
    // "Continuous" / "STOP": continuous monitoring on or off.
    void Button13Click();
    // The continuous-monitor timer: a reading every tick, the bars every eighth.
    void antimerTimer();

    // What the bars show now.
    MonitorInputs Bars() const;

    // Pixel rows of the highest and lowest reading per channel since the last reset;
    // until the first reset, the row of 0 V.
    std::array<uint16_t, ChannelCount> PeakHighMark{BarBottomRow, BarBottomRow, BarBottomRow, BarBottomRow};
    std::array<uint16_t, ChannelCount> PeakLowMark{BarBottomRow, BarBottomRow, BarBottomRow, BarBottomRow};
    // Timer ticks since the bars were last drawn by continuous monitoring, 0..7.
    uint8_t MonitorTick = 0;

    // Installed by the render layer: paints the bars into the monitor image.
    std::function<void(const MonitorInputs&)> paintBars;

private:
    bool TimerRunning() const;
    void RequestReadings();

    Core& core_;
};

}  // namespace tv82
