/*
 * Turns a page size in device pixels into the scales and edges the report builders lay out with.
 * The two scales are set first, because across() and down() multiply by them and would give 0 for
 * every edge before that.
 */
#include "reports/PageFrame.h"

#include <cmath>

namespace tv82 {

namespace {

constexpr float UnitsAcross = 660.0f;
constexpr float UnitsDown = 1000.0f;
constexpr double PrintAreaWidth = 600;
constexpr double PrintAreaTop = 100;
constexpr double TextLeft = 30;

// nearbyint rounds halves to even in the default rounding mode.
int Rounded(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

int PageFrame::across(double units) const
{
    return Rounded(units * static_cast<double>(sx));
}

int PageFrame::down(double units) const
{
    return Rounded(units * static_cast<double>(sy));
}

PageFrame ComputePageFrame(int pageWidthPx, int pageHeightPx)
{
    PageFrame frame;
    frame.pageWidth = pageWidthPx;
    frame.pageHeight = pageHeightPx;
    frame.sx = static_cast<float>(pageWidthPx) / UnitsAcross;
    frame.sy = static_cast<float>(pageHeightPx) / UnitsDown;
    // On a page 1320 pixels wide sx is 2, the print area 1200 pixels, and L = (1320 - 1200) / 2 =
    // 60. X is 30 × 2 = 60 too, though rounding can set them a pixel apart.
    frame.L = (pageWidthPx - frame.across(PrintAreaWidth)) / 2;
    frame.T = static_cast<uint16_t>(frame.down(PrintAreaTop));
    frame.X = frame.across(TextLeft);
    frame.M = pageWidthPx / 2;
    return frame;
}

}  // namespace tv82
