/*
 * Draws four curves, one per voltage level, into a framed picture from the rows of one
 * characteristic. Rows count from 1, and frequencies map linearly between the first and the last
 * loaded row.
 */
#include "display/CalibrationPlot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "records/Colours.h"

namespace tv82 {

namespace {

// The curves at 3, 5.4, 10 and 18 V.
constexpr std::array<uint32_t, TransducerLevelCount> CurveColours{colour::Red, colour::Blue, colour::Lime,
                                                                  colour::Black};
constexpr double FarOutside = 1e6;  // keeps far-off points representable

// NaN becomes 0, and the clamp comes before the cast because converting an out-of-range double to
// int is undefined.
int Rounded(double value)
{
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::nearbyint(std::clamp(value, -FarOutside, FarOutside)));
}

}  // namespace

// With rows from 10 to 90 MHz, 50 MHz gives 244 * 40 / 80 = 122.
int CalibrationPlotX(float frequencyMHz, float firstMHz, float lastMHz)
{
    const double span = static_cast<double>(lastMHz) - static_cast<double>(firstMHz);
    if (span == 0) return 0;
    return Rounded(CalibrationPlotWidth * (static_cast<double>(frequencyMHz) - firstMHz) / span);
}

// Four pixels per volt, counted down from the top: 10 V gives 60 and 18 V gives 28. A negative
// output is not held at the bottom edge: -1 V gives 104.
int CalibrationPlotY(float outputVolts)
{
    const float u = 100.0f - 4.0f * outputVolts;
    return u > 0 ? Rounded(u) : 0;
}

int LoadedRows(const TransducerCharacteristic& characteristic)
{
    return std::clamp(characteristic.rowCount, 0, TransducerRowCapacity);
}

Picture BuildCalibrationPlot(const TransducerCharacteristic& characteristic)
{
    Picture picture;
    picture.width = CalibrationPlotWidth;
    picture.height = CalibrationPlotHeight;
    picture.box(0, 0, CalibrationPlotWidth, CalibrationPlotHeight, colour::Black, colour::White);

    const int rows = LoadedRows(characteristic);
    auto row = [&](int i) -> const cdnstyle& { return characteristic.rows[static_cast<size_t>(i)]; };
    const float first = row(1).frequencyMHz;
    const float last = row(rows).frequencyMHz;
    // An unset first row leaves just the empty frame; the negated test catches NaN as well.
    if (!(first > 0)) return picture;

    for (size_t k = 0; k < TransducerLevelCount; ++k) {
        const uint32_t colour = CurveColours[k];
        int x = 0;
        int y = CalibrationPlotY(row(1).outputVolts[k]);
        if (rows <= 1) {
            // A single row has no span to draw along: its point is marked on the left edge.
            picture.line(0, y, 2, y, colour);
            continue;
        }
        for (int i = 2; i <= rows; ++i) {
            const int nextX = CalibrationPlotX(row(i).frequencyMHz, first, last);
            const int nextY = CalibrationPlotY(row(i).outputVolts[k]);
            picture.line(x, y, nextX, nextY, colour);
            x = nextX;
            y = nextY;
            // A row beyond the last row's frequency ends the curve, after its segment has been
            // drawn.
            if (x > CalibrationPlotWidth) break;
            // A zero frequency marks the end of the filled rows; the index test keeps the
            // look-ahead inside the table.
            if (i < TransducerRowCapacity && row(i + 1).frequencyMHz == 0) break;
        }
    }
    return picture;
}

}  // namespace tv82
