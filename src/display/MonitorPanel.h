// The EUT analogue verdict of the monitor panel: the channel lamps, the EUT "OK" and
// "Fault" lamps, the fault flag the runs act on, the peak-hold marks of the bars and
// the channel-active boxes. Painting the bars is the render layer's: it draws from
// this state when paintBars is called.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "run/EutChannels.h"
#include "run/RunRecords.h"

namespace tv82 {

class Core;

inline constexpr int BarTopRow = 10;      // 10 V
inline constexpr int BarBottomRow = 260;  // 0 V

// Pixel row of a voltage on the bars: 260 - 25 v, rounded half to even. Values off the
// 0..10 V scale are held at the ends of the bar.
int BarRow(float volts);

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

    // Pixel rows of the highest and lowest reading per channel since the last reset.
    std::array<uint16_t, ChannelCount> PeakHighMark{};
    std::array<uint16_t, ChannelCount> PeakLowMark{};

    // Installed by the render layer: builds the bar bitmap from this state and shows it.
    std::function<void()> paintBars;

private:
    Core& core_;
};

}  // namespace tv82
