/*
 * Converts frequencies, levels and drive values to pixel positions, and lists where grid lines,
 * ticks and labels go. Frequency positions pass through FreqToX, so curves, grid and ticks share
 * one logarithmic scale per range, and results are held inside the data area. With a single
 * frequency the horizontal axis counts samples instead, and grid and ticks both use SampleColumns.
 * The functions keep no state.
 */
#include "display/GraphGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "text/FixedPointText.h"

namespace tv82::graph {

namespace {

// k is the width of one decade in pixels; c is the x of 1 MHz, where the logarithm is zero.
struct LogAxis {
    float k;
    float c;
};

// x = K log10(f) + C, with single-precision constants.
constexpr std::array<LogAxis, 3> Axes{{{235.436f, 267.338f}, {400.0f, 432.0f}, {333.62f, 32.0f}}};

// The second axis, for example, puts 0.1 MHz at 432 - 400 = 32 and 10 MHz at 832; the third puts 1
// MHz at 32 and 250 MHz at about 832. Changing a constant moves curves, grid and ticks together,
// but not the labels with a fixed position.
constexpr int SampleGridStep = 100;
constexpr int LabelLeft = 5;
constexpr int FirstFrequencyLabelX = 28;
constexpr int RightLabelShift = 8;
constexpr int GridRowCount = 9;
constexpr int GridRowSpacing = 30;

// Rounds half to even and holds the result inside [low, high]; NaN goes to `nan`.
int RoundedWithin(double value, int low, int high, int nan)
{
    // NaN must be caught first, as the clamp would let it through to the cast. Clamping while the
    // value is still a double also brings infinities to a bound before the conversion to int.
    if (std::isnan(value)) return nan;
    return static_cast<int>(std::clamp(std::nearbyint(value), static_cast<double>(low), static_cast<double>(high)));
}

// Each value is divided afresh from its integer, so no rounding error builds up along the list.
std::vector<float> Tenths(int from, int to)
{
    std::vector<float> values;
    for (int i = from; i <= to; ++i) values.push_back(static_cast<float>(i) / 10.0f);
    return values;
}

std::vector<float> Multiples(int from, int to, float factor)
{
    std::vector<float> values;
    for (int i = from; i <= to; ++i) values.push_back(static_cast<float>(i) * factor);
    return values;
}

std::vector<float> Joined(std::initializer_list<std::vector<float>> parts)
{
    std::vector<float> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<int> Positions(const std::vector<float>& frequencies, uint32_t plotRange)
{
    std::vector<int> xs;
    for (float f : frequencies) xs.push_back(FreqToX(f, plotRange));
    return xs;
}

// Lists one line per step within each decade. In the full range 1 and 10 MHz end one part and
// begin the next, so their positions come out twice. ClampedRange leaves nothing above HighRange,
// which is what the default case serves.
std::vector<float> GridFrequencies(uint32_t plotRange)
{
    switch (ClampedRange(plotRange)) {
        case FullRange:
            return Joined({Tenths(2, 10), Multiples(1, 10, 1.0f), Multiples(1, 10, 10.0f), {200.0f}});
        case LowRange:
            return Joined({Tenths(2, 10), Multiples(2, 9, 1.0f)});
        default:
            return Joined({Multiples(2, 10, 1.0f), Multiples(2, 10, 10.0f), {200.0f}});
    }
}

// Kept apart from the grid list: ticks include the start of the range and 249 MHz, which the grid
// leaves out.
std::vector<float> TickFrequencies(uint32_t plotRange)
{
    switch (ClampedRange(plotRange)) {
        case FullRange:
            return {0.1f, 1.0f, 10.0f, 100.0f, 200.0f, 249.0f};
        case LowRange:
            return {0.1f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 2.0f, 4.0f, 6.0f, 8.0f, 10.0f};
        default:
            return {1.0f, 2.0f, 4.0f, 6.0f, 8.0f, 10.0f, 20.0f, 40.0f, 60.0f, 80.0f, 100.0f, 200.0f, 249.0f};
    }
}

std::vector<int> SampleColumns()
{
    std::vector<int> xs;
    // The strict comparison keeps a column off the right edge.
    for (int x = DataLeft + SampleGridStep; x < DataRight; x += SampleGridStep) xs.push_back(x);
    return xs;
}

}  // namespace

// Lets SweepRange through unchanged, so a caller can still tell it from the others. Code that
// looks up an axis must use ClampedRange instead.
uint32_t SelectedRange(uint32_t plotRange)
{
    return plotRange == SweepRange ? SweepRange : ClampedRange(plotRange);
}

uint32_t ClampedRange(uint32_t plotRange) { return std::min(plotRange, HighRange); }

// In the full range 100 MHz gives 235.436 * 2 + 267.338 = 738.2, so x is 738. Zero, negative and
// NaN frequencies skip the logarithm and leave 0, which the bounds then bring into the data area.
int FreqToX(float frequencyMHz, uint32_t plotRange)
{
    // Worked in double: in single precision a frequency just short of a pixel's half
    // rounds up to it and lands a pixel to the right.
    double a = 0.0;
    if (frequencyMHz > 0.0f) {
        const LogAxis& axis = Axes[ClampedRange(plotRange)];
        a = static_cast<double>(axis.k) * std::log10(static_cast<double>(frequencyMHz)) +
            static_cast<double>(axis.c);
    }
    return RoundedWithin(a, DataLeft, DataRight, DataLeft);
}

// Full scale is 300 pixels, subtracted because y grows downwards: 5 V with a maxlevel of 10 lies
// 150 above DataBottom. Zero over zero gives NaN and stays on the bottom line; a positive level
// over a zero maxlevel gives infinity and is held at the top.
int LevelToY(float levelVolts, float maxlevel)
{
    const double scaled = 300.0 * static_cast<double>(levelVolts) / static_cast<double>(maxlevel);
    if (std::isnan(scaled)) return DataBottom;
    return DataBottom - RoundedWithin(scaled, 0, DataBottom - DataTop, 0);
}

// Ten drive steps make one pixel: 1500 lies 150 above the bottom. Halves go to the even pixel, so
// 15 and 25 both give 2.
int DriveToY(uint16_t driveValue)
{
    return DataBottom - RoundedWithin(static_cast<double>(driveValue) / 10.0, 0, DataBottom - DataTop, 0);
}

std::vector<int> VerticalGridX(bool singleFrequency, uint32_t plotRange)
{
    return singleFrequency ? SampleColumns() : Positions(GridFrequencies(plotRange), plotRange);
}

std::vector<int> TickX(bool singleFrequency, uint32_t plotRange)
{
    return singleFrequency ? SampleColumns() : Positions(TickFrequencies(plotRange), plotRange);
}

// Nine lines, from 30 to 270 pixels below DataTop.
std::vector<int> HorizontalGridY()
{
    std::vector<int> ys;
    for (int i = 1; i <= GridRowCount; ++i) ys.push_back(GridRowSpacing * i + DataTop);
    return ys;
}

// Only the texts follow maxlevel; the positions are fixed. With a maxlevel of 20 the label at y 60
// shows 16.0 and the one at 120 shows 12.0.
std::vector<AxisLabel> LevelLabels(float maxlevel)
{
    auto value = [maxlevel](float fraction) { return FixedPointText(fraction * maxlevel, 5, 1); };
    return {
        {value(1.0f), LabelLeft, 4},   {"Volts", LabelLeft, 20},      {value(0.8f), LabelLeft, 60},
        {value(0.6f), LabelLeft, 120}, {value(0.4f), LabelLeft, 180}, {value(0.2f), LabelLeft, 230},
        {"  0.0", LabelLeft, 295},
    };
}

std::vector<AxisLabel> FrequencyLabels(uint32_t plotRange)
{
    constexpr int Top = FrequencyLabelTop;
    const uint32_t range = ClampedRange(plotRange);
    // The shift moves a label left of its frequency: in the high range "100" belongs at 699 and is
    // placed at 691. The first label of each range bypasses this helper and has a fixed x.
    auto at = [range](const char* text, float frequencyMHz, int shift = 0) {
        return AxisLabel{text, FreqToX(frequencyMHz, range) - shift, Top};
    };
    switch (range) {
        case FullRange:
            // "200 250" is one label placed from 200 MHz, so its second number has no position of
            // its own.
            return {{"0.1", FirstFrequencyLabelX, Top}, at("1", 1.0f), at("10", 10.0f), at("100", 100.0f),
                    at("200 250", 200.0f, RightLabelShift)};
        case LowRange:
            return {{"0.1", FirstFrequencyLabelX, Top},
                    at("0.2", 0.2f), at("0.4", 0.4f), at("0.6", 0.6f), at("0.8", 0.8f), at("1.0", 1.0f),
                    at("2.0", 2.0f), at("4.0", 4.0f), at("6.0", 6.0f), at("8.0", 8.0f),
                    at("10", 10.0f, RightLabelShift)};
        default:
            return {{"1.0", FirstFrequencyLabelX, Top},
                    at("2.0", 2.0f), at("4.0", 4.0f), at("6.0", 6.0f), at("8.0", 8.0f), at("10", 10.0f),
                    at("20", 20.0f), at("40", 40.0f), at("60", 60.0f), at("80", 80.0f),
                    at("100", 100.0f, RightLabelShift), at("200", 200.0f, RightLabelShift),
                    at("250", 250.0f, RightLabelShift)};
    }
}

}  // namespace tv82::graph
