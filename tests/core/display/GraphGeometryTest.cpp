// The results graph's value-to-pixel conversions, grids, ticks and labels, by number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "display/GraphGeometry.h"

namespace tv82::graph {
namespace {

// Checks the graph's conversions against fixed pixel numbers. The plot spans x 32 to 832 and y 4
// to 304, with y growing downwards; frequency is logarithmic while level and drive are linear.
// Grids, ticks and labels are checked on the same coordinates, some directly against FreqToX, so a
// change to the mapping shows up in them too.
TEST(GraphGeometry, FrequenciesMapToTheEdgesOfEachRangeAndStayInside)
{
    struct Case {
        uint32_t range;
        float frequencyMHz;
        int x;
    } cases[] = {
        {FullRange, 0.1f, 32},   {FullRange, 250.0f, 832}, {FullRange, 1.0f, 267},   {FullRange, 10.0f, 503},
        {FullRange, 0.05f, 32},  {FullRange, 500.0f, 832}, {LowRange, 0.1f, 32},     {LowRange, 10.0f, 832},
        {LowRange, 1.0f, 432},   {LowRange, 50.0f, 832},   {HighRange, 1.0f, 32},    {HighRange, 250.0f, 832},
        {HighRange, 0.5f, 32},   {HighRange, 10.0f, 366},  {FullRange, 0.0f, 32},    {HighRange, 0.0f, 32},
        {LowRange, -3.0f, 32},   {10, 1.0f, 32},           {10, 250.0f, 832},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FreqToX(c.frequencyMHz, c.range), c.x) << "range " << c.range << ", " << c.frequencyMHz << " MHz";
    // NaN compares false with everything, so limiting to the range does not by itself give it a
    // place; the left edge is expected.
    EXPECT_EQ(FreqToX(std::numeric_limits<float>::quiet_NaN(), FullRange), 32);
    EXPECT_EQ(FreqToX(std::numeric_limits<float>::infinity(), FullRange), 832);
}

TEST(GraphGeometry, FrequenciesWithinAHairOfHalfAPixelRoundToTheNearerSide)
{
    // Each lies a few millionths of a pixel from a half, on the side shown; worked in
    // single precision they came to the half exactly and rounded to the even pixel.
    struct Case {
        uint32_t range;
        float frequencyMHz;
        int x;
    } cases[] = {
        {FullRange, 18.833f, 567},  {FullRange, 19.205f, 569}, {FullRange, 34.199f, 629},
        {FullRange, 74.784f, 709},  {FullRange, 83.278f, 719}, {HighRange, 28.923f, 519},
        {HighRange, 29.325f, 521},  {HighRange, 84.887f, 675}, {HighRange, 107.338f, 709},
        {HighRange, 131.123f, 739},
    };
    // The conversion has to carry more than single precision up to the rounding step, or these
    // cases move by one pixel.
    for (const auto& c : cases)
        EXPECT_EQ(FreqToX(c.frequencyMHz, c.range), c.x)
            << "range " << c.range << ", " << c.frequencyMHz << " MHz";
}

TEST(GraphGeometry, LevelsAndDrivesMapOntoThePlotHeightRoundingHalfToEven)
{
    struct Case {
        float volts;
        // Full scale is 300 pixels, so 10 V of 20 V is 150 pixels up: 304 - 150 = 154. Levels
        // below zero or above the scale stop at the edges.
        int y;
    } levels[] = {{0.0f, 304}, {20.0f, 4}, {10.0f, 154}, {25.0f, 4}, {-1.0f, 304}};
    for (const auto& c : levels) EXPECT_EQ(LevelToY(c.volts, 20.0f), c.y) << c.volts << " V";
    EXPECT_EQ(LevelToY(2.5f, 300.0f), 302);  // 2.5 rounds to the even 2
    EXPECT_EQ(LevelToY(3.5f, 300.0f), 300);  // 3.5 to 4
    EXPECT_EQ(LevelToY(std::numeric_limits<float>::quiet_NaN(), 20.0f), 304);
    EXPECT_EQ(LevelToY(5.0f, 0.0f), 4);  // a scale with no height puts any level on top

    struct Drive {
        uint16_t drive;
        int y;
    } drives[] = {{0, 304}, {3000, 4}, {65535, 4}, {1500, 154}, {25, 302}, {35, 300}};
    // Ten drive units make one pixel and 3000 reaches the top. Halves go to the even pixel: 25 is
    // 2.5, rounded to 2, giving 302; 35 is 3.5, rounded to 4, giving 300.
    for (const auto& d : drives) EXPECT_EQ(DriveToY(d.drive), d.y) << d.drive;
}

TEST(GraphGeometry, ALevelScalePlacesEveryLevelWhereLevelToYDoes)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Besides ordinary scales, the list has zero, negative, infinite, NaN and subnormal ones,
    // where a scale prepared once could most easily differ from a division made for each level.
    for (float maxlevel : {20.0f, 300.0f, 7.0f, 0.3f, 1e-3f, 13.7f, 0.0f, -5.0f, inf, nan, 1e30f, 1e-40f}) {
        const graph::LevelScale scale(maxlevel);
        std::vector<float> levels{0.0f, -0.0f, inf, -inf, nan, 1e30f, -1e30f, 1e-30f};
        // Every half pixel of the scale and beyond it, with its neighbours either side: where
        // the rounding of a product and of a quotient could part.
        for (int k = -700; k <= 700; ++k) {
            // The 300-pixel height holds 600 half pixels, so k / 600 of the scale lands on each in
            // turn, and 700 goes past both edges. The product is formed in double so that the
            // level is rounded to float only once.
            const float level = static_cast<float>(static_cast<double>(k) * maxlevel / 600.0);
            levels.insert(levels.end(), {level, std::nextafter(level, -inf), std::nextafter(level, inf)});
        }
        // Stops at the first mismatch, since one wrong scale could otherwise report thousands of
        // levels.
        for (float level : levels)
            ASSERT_EQ(scale.Y(level), LevelToY(level, maxlevel)) << level << " V of " << maxlevel << " V";
    }
}

TEST(GraphGeometry, GridAndTicksFollowTheModeAndRange)
{
    EXPECT_EQ(HorizontalGridY(), (std::vector<int>{34, 64, 94, 124, 154, 184, 214, 244, 274}));
    // When the first argument is true the axis counts samples, so the lines stand every 100 pixels
    // whatever range is passed.
    const std::vector<int> samples{132, 232, 332, 432, 532, 632, 732};
    EXPECT_EQ(VerticalGridX(true, FullRange), samples);
    EXPECT_EQ(TickX(true, HighRange), samples);

    EXPECT_EQ(VerticalGridX(false, FullRange).size(), 30u);
    EXPECT_EQ(VerticalGridX(false, LowRange).size(), 17u);
    EXPECT_EQ(VerticalGridX(false, HighRange).size(), 19u);
    // The last tick of the wide ranges is at 249 MHz, one pixel inside the edge.
    EXPECT_EQ(TickX(false, FullRange), (std::vector<int>{32, 267, 503, 738, 809, 831}));
    EXPECT_EQ(TickX(false, HighRange).back(), FreqToX(249.0f, HighRange));
    EXPECT_LT(TickX(false, HighRange).back(), 832);
    EXPECT_EQ(TickX(false, LowRange).size(), 11u);
    // The low range ends on a tick at 10 MHz, so here the last tick is exactly on the edge.
    EXPECT_EQ(TickX(false, LowRange).back(), 832);
}

TEST(GraphGeometry, LabelsCarryTheScaleAndSitWhereTheRangePutsThem)
{
    const std::vector<AxisLabel> levels = LevelLabels(20.0f);
    ASSERT_EQ(levels.size(), 7u);
    // The scale is labelled in fifths, padded to five characters so the decimal points line up,
    // with the unit placed between the first two values.
    const std::pair<const char*, int> expected[] = {{" 20.0", 4},  {"Volts", 20}, {" 16.0", 60}, {" 12.0", 120},
                                                    {"  8.0", 180}, {"  4.0", 230}, {"  0.0", 295}};
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].text, expected[i].first);
        EXPECT_EQ(levels[i].y, expected[i].second);
        EXPECT_EQ(levels[i].x, 5);
    }

    const std::vector<AxisLabel> full = FrequencyLabels(FullRange);
    ASSERT_EQ(full.size(), 5u);
    EXPECT_EQ(full.front().text, "0.1");
    EXPECT_EQ(full.front().x, 28);
    // A single text serves both 200 and 250 MHz, placed 8 pixels left of the 200 MHz tick: 809 - 8
    // = 801.
    EXPECT_EQ(full.back().text, "200 250");
    EXPECT_EQ(full.back().x, FreqToX(200.0f, FullRange) - 8);
    for (const auto& label : full) EXPECT_EQ(label.y, 314);

    const std::vector<AxisLabel> low = FrequencyLabels(LowRange);
    EXPECT_EQ(low.size(), 11u);
    EXPECT_EQ(low.back().text, "10");
    // The last label starts 8 pixels left of the plot's edge at 832.
    EXPECT_EQ(low.back().x, 824);

    const std::vector<AxisLabel> high = FrequencyLabels(10);  // beyond the selector: its last range
    EXPECT_EQ(high.size(), 13u);
    EXPECT_EQ(high.front().text, "1.0");
    EXPECT_EQ(high.back().text, "250");
    EXPECT_EQ(high.back().x, 824);
}

}  // namespace
}  // namespace tv82::graph
