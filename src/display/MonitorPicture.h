// The monitor panel's bar display (MonitorBitmap) as a picture: four channel bars on
// a 0..10 V scale with the channel's limit zones, its latest reading, its peak-hold
// marks, its reading text and trace colour, or "OFF" for an inactive channel.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "display/Picture.h"
#include "records/EutChannels.h"
#include "records/RunRecords.h"

namespace tv82 {

inline constexpr int MonitorWidth = 280;
inline constexpr int MonitorHeight = 310;
inline constexpr int BarTopRow = 10;      // 10 V
inline constexpr int BarBottomRow = 260;  // 0 V

// Pixel row of a voltage on the bars: 260 - 25 v, rounded half to even. Values off the
// 0..10 V scale are held at the ends of the bar.
int BarRow(float volts);

// Left column of channel 0..3's bar; the bar is 40 pixels wide.
inline constexpr int BarLeft(int channel) { return 50 * (channel + 1); }

struct MonitorInputs {
    const EutChannels& channels;
    const std::array<float, ChannelCount>& readings;  // volts
    const std::array<std::string, ChannelCount>& readingTexts;
    const std::array<uint16_t, ChannelCount>& peakHighMarks;  // pixel rows
    const std::array<uint16_t, ChannelCount>& peakLowMarks;
    uint32_t bordercolor;
    uint32_t gridcolor;
};

Picture BuildMonitorPicture(const MonitorInputs& inputs);

}  // namespace tv82
