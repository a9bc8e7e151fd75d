/*
 * Turns monitor readings and channel limits into an ordered list of shapes; nothing is painted
 * here. The backdrop comes first, then the limit zones of the bars, then a reading or "OFF" per
 * channel, and last the volt scale. Later shapes cover earlier ones, so this order decides what
 * stays visible. Thresholds and readings both go through BarRow, which keeps them comparable on
 * one bar.
 */
#include "display/MonitorPicture.h"

#include <algorithm>
#include <cmath>

#include "records/Colours.h"

namespace tv82 {

namespace {

constexpr uint32_t Pink = 0x00FF80FF;
constexpr int BarWidth = 40;
constexpr int CornerSize = 35;
constexpr int TextTop = 276;
constexpr int ScaleLeft = 20;
constexpr int ColourStripRow = 5;

void DrawBar(Picture& picture, int x0, const EutChannelSettings& channel)
{
    const int right = x0 + BarWidth;
    picture.line(x0 - 2, 9, x0 + 41, 9, colour::Black, 2);
    picture.line(x0 + 41, 9, x0 + 41, 261, colour::Black, 2);
    picture.line(x0 + 41, 261, x0 - 1, 261, colour::Black, 2);
    picture.line(x0 - 1, 261, x0 - 1, 9, colour::Black, 2);

    // Rows grow downwards, so the higher voltage has the smaller row: limits of 8 V and 2 V give
    // rows 60 and 210, pink outside them and lime between.
    const int high = BarRow(channel.highThreshold);
    const int low = BarRow(channel.lowThreshold);
    picture.box(x0, BarTopRow, right, high, Pink, Pink);
    picture.box(x0, low, right, BarBottomRow, Pink, Pink);
    // A low limit above the high one leaves no reading inside: nothing is shown as inside.
    if (high <= low) picture.box(x0, high, right, low, colour::Lime, colour::Lime);
    for (int y = 60; y <= 210; y += 50) picture.dottedLine(x0 + 1, y, x0 + 39, y, colour::Black);
}

void DrawReading(Picture& picture, int x0, size_t channel, const MonitorInputs& in)
{
    const int right = x0 + BarWidth;
    const int y = BarRow(in.readings[channel]);
    // The wide black line goes first, so the thin white one stands out against the zone colours.
    picture.line(x0, y, right, y, colour::Black, 8);
    picture.line(x0, y, right, y, colour::White, 1);
    // Peak marks are pixel rows already and bypass BarRow, so they are not clamped here.
    for (int mark : {int{in.peakHighMarks[channel]}, int{in.peakLowMarks[channel]}})
        picture.line(x0, mark, right, mark, colour::Red, 2);
    picture.text(x0, TextTop, in.readingTexts[channel], TextFace::MonitorLabel, in.gridcolor, in.bordercolor);
    picture.line(x0, ColourStripRow, right, ColourStripRow, in.channels[channel].colour, 5);
}

}  // namespace

int BarRow(float volts)
{
    // For example, 2.5 V gives 62.5, which rounds to the even 62 and so to row 198.
    double row = BarBottomRow - std::nearbyint(25.0 * static_cast<double>(volts));
    // NaN would pass through clamp, and converting it to int is undefined; infinities simply end
    // up at a bar end.
    if (std::isnan(row)) return BarBottomRow;
    return static_cast<int>(std::clamp(row, double{BarTopRow}, double{BarBottomRow}));
}

Picture BuildMonitorPicture(const MonitorInputs& in)
{
    Picture picture;
    picture.width = MonitorWidth;
    picture.height = MonitorHeight;
    // Shows in the corners that the rounded box painted next leaves uncovered.
    picture.box(0, 0, MonitorWidth, MonitorHeight, colour::ButtonFace, colour::ButtonFace);
    PictureBox background{0, 0, MonitorWidth, MonitorHeight, colour::Black, in.bordercolor, CornerSize, CornerSize};
    picture.shapes.emplace_back(background);

    for (int i = 0; i < ChannelCount; ++i) DrawBar(picture, BarLeft(i), in.channels[static_cast<size_t>(i)]);
    for (int i = 0; i < ChannelCount; ++i) {
        const auto channel = static_cast<size_t>(i);
        if (in.channels[channel].active) {
            DrawReading(picture, BarLeft(i), channel, in);
        } else {
            picture.text(BarLeft(i) + 3, TextTop, "OFF", TextFace::MonitorLabel, in.gridcolor, in.bordercolor);
        }
    }
    for (int volts = 0; volts <= 10; volts += 2)
        picture.text(ScaleLeft, BarBottomRow - 8 - 25 * volts, std::to_string(volts), TextFace::MonitorLabel,
                     in.gridcolor, in.bordercolor);
    return picture;
}

}  // namespace tv82
