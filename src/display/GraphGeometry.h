// Where things lie on the results graph: the bitmap and plot rectangles, the value to
// pixel conversions, and the grid, tick and label positions of each mode and range.
// Every conversion rounds half to even and clamps to the data area.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/Picture.h"

namespace tv82::graph {

inline constexpr int BitmapWidth = 848;
inline constexpr int BitmapHeight = 350;

// The data area: x from the lowest to the highest frequency of the range, y from the
// top of the scale (maxlevel) down to 0 V.
inline constexpr int DataLeft = 32;
inline constexpr int DataRight = 832;
inline constexpr int DataTop = 4;
inline constexpr int DataBottom = 304;

// The ranges of the "Range" selector.
inline constexpr uint32_t FullRange = 0;   // 100kHz - 250MHz
inline constexpr uint32_t LowRange = 1;    // 100kHz - 10MHz
inline constexpr uint32_t HighRange = 2;   //   1MHz - 250MHz
inline constexpr uint32_t SweepRange = 3;  // Sweep: the setup's own start to finish (SweepAxis.h)
// The selector's item for a stored range. A value it has no item for (a settings file
// without "plotrange" gives 10) selects "  1MHz - 250MHz", as it did before "Sweep".
uint32_t SelectedRange(uint32_t plotRange);
// The fixed logarithmic axis FreqToX maps through: ranges beyond it use the last one.
uint32_t ClampedRange(uint32_t plotRange);

// Frequency (MHz) to x on the logarithmic axis of the range; 0 (and anything not
// positive) lies on the left edge.
int FreqToX(float frequencyMHz, uint32_t plotRange);
// Stress level (V) to y on the linear axis whose top is maxlevel.
int LevelToY(float levelVolts, float maxlevel);
// Pre-scan drive value (0..3000 spans the plot height) to y.
int DriveToY(uint16_t driveValue);

// The vertical grid lines and the ticks under the plot: by frequency in Standard and
// Custom mode, every 100 samples in Single Frequency mode.
std::vector<int> VerticalGridX(bool singleFrequency, uint32_t plotRange);
std::vector<int> TickX(bool singleFrequency, uint32_t plotRange);
// Rows of the dotted horizontal grid.
std::vector<int> HorizontalGridY();

struct AxisLabel {
    std::string text;
    int x;
    int y;  // top edge of the text
    TextAnchor anchor = TextAnchor::Left;
};

// Labels of the frequency axis and the "MHz" under it sit at these rows.
inline constexpr int FrequencyLabelTop = 314;
inline constexpr int AxisCaptionX = 740;
inline constexpr int AxisCaptionY = 326;

// The level axis at the left edge, for a scale whose top is maxlevel.
std::vector<AxisLabel> LevelLabels(float maxlevel);
// The frequency axis under the plot (Standard and Custom mode).
std::vector<AxisLabel> FrequencyLabels(uint32_t plotRange);

}  // namespace tv82::graph
