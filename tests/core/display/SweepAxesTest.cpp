// The "Sweep" range's axes by number: what a setup spans, where the round values fall
// on the logarithmic frequency axis, and a Single run's samples side by side.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "display/SweepAxes.h"

namespace tv82::graph {
namespace {

// Pins down the axis arithmetic with exact pixel columns between 32 and 832. A setup gives an
// optional frequency span, the span gives a logarithmic axis with its ticks, labels and grid
// lines, and a Single run gets an axis of equal sample widths instead. Most cases check both
// ordinary values and the fallbacks for input that has no usable position, such as zero, NaN or an
// empty table.
std::vector<std::string> Texts(const std::vector<AxisLabel>& labels)
{
    std::vector<std::string> texts;
    for (const AxisLabel& label : labels) texts.push_back(label.text);
    return texts;
}

// Values above 3 fall back to 2, the last fixed range, not to the newly added item.
TEST(SweepAxes, TheSelectorKeepsItsOldRangesAndAddsSweepAsItem3)
{
    const std::pair<uint32_t, uint32_t> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, SweepRange}, {4, 2}, {10, 2}};
    for (auto [stored, selected] : cases) EXPECT_EQ(SelectedRange(stored), selected) << stored;
    // The fixed axes never see the Sweep range's index.
    EXPECT_EQ(FreqToX(250.0f, SweepRange), FreqToX(250.0f, HighRange));
}

// Equal steps in megahertz shrink towards the right on a logarithmic axis, from 84 columns between
// 100 and 101 to 77 between 109 and 110.
TEST(SweepAxes, ANarrowSweepSpansThePlotWithATickAndLabelEveryMegahertz)
{
    const SweepAxis axis(FrequencySpan{100.0f, 110.0f});
    EXPECT_EQ(axis.tickX(), (std::vector<int>{32, 116, 198, 280, 361, 442, 521, 600, 678, 755, 832}));
    EXPECT_EQ(Texts(axis.labels()), (std::vector<std::string>{"100", "101", "102", "103", "104", "105", "106",
                                                              "107", "108", "109", "110"}));
    for (const AxisLabel& label : axis.labels()) {
        EXPECT_EQ(label.y, 314);
        EXPECT_EQ(label.anchor, TextAnchor::Centre);
    }
    EXPECT_EQ(axis.labels()[3].x, 280);
    // Grid lines every half megahertz, none on the plot's outline.
    ASSERT_EQ(axis.gridX().size(), 19u);
    EXPECT_EQ(axis.gridX().front(), 74);
    EXPECT_EQ(axis.gridX().back(), 794);

    EXPECT_EQ(axis.X(100.0f), 32);
    EXPECT_EQ(axis.X(105.0f), 442);
    EXPECT_EQ(axis.X(110.0f), 832);
    // Frequencies outside the span are held at its nearer edge. Zero and NaN have no logarithm to
    // place, and go to the left edge.
    EXPECT_EQ(axis.X(50.0f), 32);
    EXPECT_EQ(axis.X(200.0f), 832);
    EXPECT_EQ(axis.X(0.0f), 32);
    EXPECT_EQ(axis.X(std::numeric_limits<float>::quiet_NaN()), 32);
}

// The ends of the span get no label of their own. The first one is 0.2, the first round value
// above 0.15, at ln(0.2 / 0.15) / ln(80 / 0.15) of the width, column 69.
TEST(SweepAxes, AWideSweepIsLabelledAtOneTwoFiveInEveryDecade)
{
    const SweepAxis axis(FrequencySpan{0.15f, 80.0f});
    EXPECT_EQ(Texts(axis.labels()),
              (std::vector<std::string>{"0.2", "0.5", "1", "2", "5", "10", "20", "50"}));
    EXPECT_EQ(axis.tickX(), (std::vector<int>{69, 185, 274, 362, 479, 567, 655, 772}));
}

TEST(SweepAxes, LabelsKeepTheirDistanceWhateverTheSpan)
{
    // The last span is only 0.001 MHz wide, about 130 steps of a float near 100, and must still
    // give two ticks.
    const FrequencySpan spans[] = {{0.15f, 230.0f}, {1.0f, 10.0f}, {1.0f, 3.0f},     {10.0f, 12.0f},
                                   {99.9f, 100.1f}, {0.15f, 0.3f}, {400.0f, 500.0f}, {100.0f, 100.001f}};
    for (const FrequencySpan& span : spans) {
        const SweepAxis axis(span);
        const std::vector<int>& ticks = axis.tickX();
        EXPECT_GE(ticks.size(), 2u) << span.startMHz << " to " << span.finishMHz;
        // Columns are rounded to whole pixels, which can take up to one from the true distance.
        for (size_t i = 1; i < ticks.size(); ++i) EXPECT_GE(ticks[i] - ticks[i - 1], MinLabelSpacing - 1);
        for (int x : axis.gridX()) {
            EXPECT_GT(x, DataLeft);
            EXPECT_LT(x, DataRight);
        }
    }
    // One decade takes the 1-2-4-6-8 of the fixed ranges.
    EXPECT_EQ(Texts(SweepAxis(FrequencySpan{1.0f, 10.0f}).labels()),
              (std::vector<std::string>{"1", "2", "4", "6", "8", "10"}));
    // The labels need enough decimals to differ from each other, so a span of 0.2 MHz shows two.
    EXPECT_EQ(Texts(SweepAxis(FrequencySpan{99.9f, 100.1f}).labels()).front(), "99.90");
}

TEST(SweepAxes, TheSpanComesFromTheSetupAndFallsBackWhereThereIsNone)
{
    TestSetup setup;
    setup.testmode = testmode::Standard;
    setup.startfreq = 20.0f;
    setup.endfreq = 30.0f;
    auto span = SweepSpan(setup);
    ASSERT_TRUE(span);
    EXPECT_EQ(span->startMHz, 20.0f);
    EXPECT_EQ(span->finishMHz, 30.0f);

    // Custom: the table's lowest to highest frequency, gaps and empty entries aside.
    setup.testmode = testmode::Custom;
    setup.customtable[1] = {10.0f, 3.0f};
    setup.customtable[2] = {20.0f, 5.0f};
    // Entry 3 is left empty on purpose: a gap must neither end the table nor bring in zero as the
    // lowest frequency.
    setup.customtable[4] = {30.0f, 3.0f};
    span = SweepSpan(setup);
    ASSERT_TRUE(span);
    EXPECT_EQ(span->startMHz, 10.0f);
    EXPECT_EQ(span->finishMHz, 30.0f);
    setup.customtable = {};
    EXPECT_FALSE(SweepSpan(setup));

    // A single frequency is widened by 5 percent to each side, and a reversed pair is swapped. A
    // missing, zero, negative or infinite limit gives the full 0.1 to 250 MHz.
    struct Case {
        std::optional<FrequencySpan> span;
        double low;
        double high;
    } cases[] = {
        {FrequencySpan{100.0f, 100.0f}, 95.0, 105.0},  // one frequency: in the middle
        {FrequencySpan{30.0f, 20.0f}, 20.0, 30.0},     // the other way round
        {std::nullopt, 0.1, 250.0},
        {FrequencySpan{0.0f, 80.0f}, 0.1, 250.0},
        {FrequencySpan{-1.0f, 80.0f}, 0.1, 250.0},
        {FrequencySpan{1.0f, std::numeric_limits<float>::infinity()}, 0.1, 250.0},
    };
    for (const Case& c : cases) {
        const SweepAxis axis(c.span);
        EXPECT_NEAR(axis.lowMHz(), c.low, 1e-4);
        EXPECT_NEAR(axis.highMHz(), c.high, 1e-4);
    }
    // A one-frequency sweep stands in the middle of its axis.
    EXPECT_EQ(SweepAxis(FrequencySpan{100.0f, 100.0f}).X(100.0f), 442);
}

TEST(SweepAxes, SamplesShareThePlotWidthAndAreNumberedAsFarApartAsLabelsNeed)
{
    const SampleAxis three(3);
    EXPECT_EQ(
        (std::vector<int>{three.Left(1), three.Right(1), three.Left(2), three.Right(2), three.Right(3)}),
        (std::vector<int>{32, 299, 299, 565, 832}));
    // Ticks stand at the middle of each sample, rounded from the exact position: 32 + 133.3 gives
    // 165.
    EXPECT_EQ(three.TickX(), (std::vector<int>{165, 432, 699}));
    EXPECT_EQ(Texts(three.Labels()), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(three.Labels()[0].y, SampleLabelTop);

    EXPECT_EQ(Texts(SampleAxis(25).Labels()).front(), "2");  // 32 px a sample: every other one
    EXPECT_EQ(SampleAxis(25).Labels().size(), 12u);
    // A sample is 0.4 px wide here, so labels 200 samples apart are 80 px apart.
    EXPECT_EQ(Texts(SampleAxis(2000).Labels()),
              (std::vector<std::string>{"200", "400", "600", "800", "1000", "1200", "1400", "1600", "1800",
                                        "2000"}));
    // An empty run is treated as one sample, so there is always a width to share out.
    EXPECT_EQ(SampleAxis(0).count(), 1);
    EXPECT_EQ(SampleAxis(1).Right(1), 832);

    TestSetup setup;
    setup.testmode = testmode::Single;
    // Without a staircase the count follows the samples recorded, with one as the least.
    EXPECT_EQ(SampleCount(setup, 0), 1);
    EXPECT_EQ(SampleCount(setup, 7), 7);
    setup.autoincrease = true;
    setup.startlevel = 1.0f;
    setup.steplevel = 1.0f;
    setup.endlevel = 10.0f;
    EXPECT_EQ(SampleCount(setup, 3), 10);  // a staircase has its room from the start
}

}  // namespace
}  // namespace tv82::graph
