// Where things lie on the results graph: the bitmap and plot rectangles, the value to
// pixel conversions, and the grid, tick and label positions of each mode and range.
// Every conversion rounds half to even and clamps to the data area.
#pragma once

#include <cmath>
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

// `value` rounded half to even into [low, high]; NaN gives `nan`. Every pixel of the
// graph's traces goes through here, so it stays clear of the library call that
// std::nearbyint is on most machines, with the same result.
inline int RoundedPixel(double value, int low, int high, int nan)
{
    if (std::isnan(value)) return nan;
    const double inside = value < low ? low : (value > high ? high : value);
    // In the default rounding mode, adding and taking away 1.5 * 2^52 rounds any value
    // below 2^51 in magnitude to a whole number, halves to even.
    constexpr double Shift = 6755399441055744.0;
    return static_cast<int>((inside + Shift) - Shift);
}

// Frequency (MHz) to x on the logarithmic axis of the range; 0 (and anything not
// positive) lies on the left edge.
int FreqToX(float frequencyMHz, uint32_t plotRange);
// Stress level (V) to y on the linear axis whose top is maxlevel.
int LevelToY(float levelVolts, float maxlevel);
// LevelToY for the many levels of one scale, to the same pixel: a multiplication where
// LevelToY divides, and the division only for a level that lands within a hair of a
// pixel's half, where the two could round apart. The graph places thousands of levels on
// every redraw.
class LevelScale {
public:
    explicit LevelScale(float maxlevel)
        : maxlevel_(maxlevel), perScaledVolt_(1.0 / static_cast<double>(maxlevel))
    {
    }

    int Y(float levelVolts) const
    {
        // 300 times a single-precision level is exact in double precision.
        const double scaled = 300.0 * static_cast<double>(levelVolts) * perScaledVolt_;
        // Far below 2^51, where the rounding of RoundedPixel holds; the product is within
        // a few units in the last place of the quotient, far less than the margin.
        constexpr double Margin = 1e-9;
        constexpr double Shift = 6755399441055744.0;
        if (std::abs(scaled) < 1e6) {
            const double whole = (scaled + Shift) - Shift;
            if (std::abs(std::abs(scaled - whole) - 0.5) > Margin)
                return DataBottom - RoundedPixel(scaled, 0, DataBottom - DataTop, 0);
        }
        return LevelToY(levelVolts, maxlevel_);
    }

private:
    float maxlevel_;
    double perScaledVolt_;
};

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
