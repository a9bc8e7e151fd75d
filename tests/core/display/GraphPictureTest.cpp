// What the results graph draws from its records: frame, limit lines, set point, and
// the traces with the rule that a segment is drawn only where x advances.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/display/GraphFixture.h"
#include "display/GraphGeometry.h"
#include "display/SweepAxes.h"

namespace tv82::test {
namespace {

using graph::FreqToX;
using graph::LevelToY;

// Checks the results graph as a list of shapes instead of pixels. A test fills the fixture's
// setup, toggles, sweep records and pre-scan entries, then builds a picture and compares its
// lines, boxes and texts by exact coordinates and colour. The helpers that pick out shapes work on
// the state as it is at the call, so a test can change one input between two expectations and see
// its effect at once. The tests set currentPoint themselves, since it decides how far the traces
// reach. The last test keeps column data from build to build and compares the result with a fresh
// build.
class GraphPicture : public ::testing::Test, public GraphFixture {};

// Holds for the fixed full range only. Tests that select the sweep range write their columns as
// numbers, because there the same frequency lands elsewhere.
int X(float frequencyMHz) { return FreqToX(frequencyMHz, graph::FullRange); }
// The 20 V full scale has to match the one the picture is built with; on it 10 V falls on row 154.
int Y(float volts) { return LevelToY(volts, 20.0f); }

TEST_F(GraphPicture, BeforeAnyTestShowsFrameLimitsAndSetPointOnly)
{
    setup.startfreq = 1.0f;
    setup.endfreq = 100.0f;
    setup.setpoint = 10.0f;
    channels[1].lowThreshold = 2.0f;
    channels[1].highThreshold = 8.0f;
    // An index into channels, so this picks the thresholds of 2 V and 8 V set just above.
    toggles.limitChannel = 1;

    const Picture picture = Build();
    EXPECT_EQ(picture.width, 848);
    EXPECT_EQ(picture.height, 350);
    const auto& border = std::get<PictureBox>(picture.shapes.at(0));
    EXPECT_EQ((std::vector<int>{border.left, border.top, border.right, border.bottom}),
              (std::vector<int>{1, 1, 848, 344}));
    EXPECT_EQ(border.pen, GridColour);
    EXPECT_EQ(border.fill, BorderColour);
    const auto& plot = std::get<PictureBox>(picture.shapes.at(1));
    EXPECT_EQ((std::vector<int>{plot.left, plot.top, plot.right, plot.bottom}), (std::vector<int>{32, 4, 832, 306}));
    EXPECT_EQ(plot.fill, 0xFFFFFFu);

    // Limit lines cross the whole plot, columns 32 to 832, whatever the sweep covers. The set
    // point runs just from the start frequency to the end frequency.
    EXPECT_EQ(Lines(LimitColour), (std::vector<PictureLine>{{32, Y(2.0f), 832, Y(2.0f), LimitColour, 2},
                                                            {32, Y(8.0f), 832, Y(8.0f), LimitColour, 2}}));
    EXPECT_EQ(Lines(SetPointColour), (std::vector<PictureLine>{{X(1.0f), 154, X(100.0f), 154, SetPointColour, 2}}));
    EXPECT_TRUE(Lines(AchievedColour).empty());

    // Minus one selects no channel, so the limit lines go although the thresholds are still set.
    toggles.limitChannel = -1;
    toggles.setPoint = false;
    EXPECT_TRUE(Lines(LimitColour).empty());
    EXPECT_TRUE(Lines(SetPointColour).empty());
}

// Of the five pairs of neighbours two are drawn, 2 to 3 and 5 to 6. The repeated 10 MHz and the
// step down to no frequency do not advance. Record 4 has no frequency, so it cannot start a
// segment either, although 15 MHz is higher than zero.
TEST_F(GraphPicture, ASegmentIsDrawnOnlyWhereXAdvances)
{
    // 10 MHz twice, then higher, then no frequency, then lower, then higher again.
    Record(1, 10.0f, 4.0f);
    Record(2, 10.0f, 6.0f);
    Record(3, 20.0f, 8.0f);
    Record(4, 0.0f, 9.0f);
    Record(5, 15.0f, 10.0f);
    Record(6, 30.0f, 12.0f);
    currentPoint = 6;

    // The first segment starts at 6 V, the level of the second 10 MHz record: a repeated frequency
    // moves the starting point without drawing a line.
    EXPECT_EQ(Lines(AchievedColour), (std::vector<PictureLine>{
                                         {X(10.0f), Y(6.0f), X(20.0f), Y(8.0f), AchievedColour, 2},
                                         {X(15.0f), Y(10.0f), X(30.0f), Y(12.0f), AchievedColour, 2},
                                     }));
}

// Later shapes cover earlier ones, so the order in the list is part of what is seen. Maximum and
// minimum share the channel's colour and can be told apart by their position alone: first the
// maximum, 3 V to 4 V, then the minimum, 1 V to 2 V.
TEST_F(GraphPicture, EachSegmentDrawsTheLevelThenTheTickedChannelsMaximumAndMinimum)
{
    Record(1, 1.0f, 5.0f);
    Record(2, 2.0f, 5.0f);
    sweep[1].channelMax[2] = 3.0f;
    sweep[2].channelMax[2] = 4.0f;
    sweep[1].channelMin[2] = 1.0f;
    sweep[2].channelMin[2] = 2.0f;
    currentPoint = 2;
    toggles.channelTraces = {false, false, true, false};

    std::vector<uint32_t> order;
    // A width of 2 picks out the set point and the traces and leaves out the thinner lines of the
    // backdrop.
    for (const PictureShape& shape : Build().shapes)
        if (const auto* line = std::get_if<PictureLine>(&shape); line != nullptr && line->width == 2)
            order.push_back(line->colour);
    EXPECT_EQ(order, (std::vector<uint32_t>{SetPointColour, AchievedColour, ChannelColours[2], ChannelColours[2]}));
    const auto channel = Lines(ChannelColours[2]);
    EXPECT_EQ(channel.at(0).y1, Y(3.0f));
    EXPECT_EQ(channel.at(0).y2, Y(4.0f));
    EXPECT_EQ(channel.at(1).y1, Y(1.0f));
    EXPECT_EQ(channel.at(1).y2, Y(2.0f));

    toggles.stressLevel = false;
    EXPECT_TRUE(Lines(AchievedColour).empty());
}

TEST_F(GraphPicture, APreScanHidesTheResultsUntilATestStarts)
{
    // The second value is the drive, and its row is 304 less a tenth of it: 1000 gives row 204,
    // 2000 gives 104, 2500 gives 54 and 3000 gives 4, the top of the plot.
    preScan[1] = {1.0f, 1000};
    preScan[2] = {2.0f, 2000};
    preScan[3] = {2.0f, 2500};  // no advance: no line, but its drive starts the next one
    preScan[4] = {4.0f, 3000};
    preScan.preScanCount = 4;
    // While this is set the recorded results stay hidden, although two records and currentPoint
    // would otherwise give one segment.
    preScan.preScanActive = true;
    Record(1, 1.0f, 5.0f);
    Record(2, 2.0f, 6.0f);
    currentPoint = 2;
    toggles.preScan = true;

    EXPECT_EQ(Lines(PreScanColour), (std::vector<PictureLine>{{X(1.0f), 204, X(2.0f), 104, PreScanColour, 2},
                                                              {X(2.0f), 54, X(4.0f), 4, PreScanColour, 2}}));
    EXPECT_TRUE(Lines(AchievedColour).empty());

    // Once a test has started, both show while pre-scan values are present.
    preScan.preScanActive = false;
    setup.prescanmode = testmode::Standard;
    EXPECT_EQ(Lines(PreScanColour).size(), 2u);
    EXPECT_EQ(Lines(AchievedColour).size(), 1u);
    toggles.preScan = false;
    EXPECT_TRUE(Lines(PreScanColour).empty());
    // With no pre-scan mode in the setup the trace is hidden even with its toggle on and its four
    // entries still in place.
    setup.prescanmode = 0;
    toggles.preScan = true;
    EXPECT_TRUE(Lines(PreScanColour).empty());
}

// A Single run has one level and no frequency span, so its set point crosses the whole plot. A
// staircase has no single level to show, so it gets no line. Custom joins the entries of its
// table.
TEST_F(GraphPicture, TheSetPointFollowsTheMode)
{
    setup.testmode = testmode::Single;
    setup.singlelevel = 5.0f;
    EXPECT_EQ(Lines(SetPointColour), (std::vector<PictureLine>{{32, Y(5.0f), 832, Y(5.0f), SetPointColour, 2}}));
    setup.autoincrease = true;
    EXPECT_TRUE(Lines(SetPointColour).empty());

    // autoincrease is still true here, and the table is drawn all the same: the flag hides the set
    // point in Single mode only.
    setup.testmode = testmode::Custom;
    setup.customtable[1] = {1.0f, 3.0f};
    setup.customtable[2] = {10.0f, 6.0f};
    setup.customtable[3] = {0.0f, 0.0f};
    setup.customtable[4] = {100.0f, 9.0f};  // after a gap: drawn from the empty entry
    EXPECT_EQ(Lines(SetPointColour), (std::vector<PictureLine>{
                                         {X(1.0f), Y(3.0f), X(10.0f), Y(6.0f), SetPointColour, 2},
                                         {32, Y(0.0f), X(100.0f), Y(9.0f), SetPointColour, 2},
                                     }));
    // An empty first entry hides the whole set point, even though entries 2 and 4 still hold
    // frequencies.
    setup.customtable[1].frequency = 0.0f;
    EXPECT_TRUE(Lines(SetPointColour).empty());
}

// On the fixed ranges a Single run takes one pixel column per sample: sample n stands at column 32
// + n, so the first step runs from 33 to 34. Below the plot each sample has a box one column wide
// that carries its verdict.
TEST_F(GraphPicture, EveryRecordedSingleSampleIsDrawnWithItsVerdictTheLastOneToo)
{
    setup.testmode = testmode::Single;
    toggles.setPoint = false;
    // The run stands on point 1 but nothing has been recorded there, so there is nothing to draw.
    currentPoint = 1;
    EXPECT_TRUE(Lines(AchievedColour).empty());

    // A finished three-level staircase: the records advance at the next point, so the
    // run ends standing on its last record; the fault is at the last level.
    Sample(1, 2.0f);
    Sample(2, 4.0f);
    Sample(3, 6.0f, true);
    currentPoint = 3;
    const std::vector<PictureLine> steps{{33, Y(2.0f), 34, Y(4.0f), AchievedColour, 1},
                                         {34, Y(4.0f), 35, Y(6.0f), AchievedColour, 1}};
    EXPECT_EQ(Lines(AchievedColour), steps);
    const std::vector<PictureBox> strip = BoxesFrom(322);
    ASSERT_EQ(strip.size(), 3u);
    for (int n = 0; n < 3; ++n) {
        // The loop counts from 0, so sample 1 has the box from 32 to 33. Its right edge is the
        // column where the trace puts the same sample.
        EXPECT_EQ((std::vector<int>{strip[n].left, strip[n].right, strip[n].bottom}),
                  (std::vector<int>{n + 32, n + 33, 326}));
    }
    EXPECT_EQ(strip[0].fill, BorderColour);
    EXPECT_EQ(strip[2].pen, 0u);  // the fault at the last level: black
    EXPECT_EQ(strip[2].fill, 0u);

    // The next record, still levelling, has no measurement yet and is not drawn.
    currentPoint = 4;
    EXPECT_EQ(Lines(AchievedColour), steps);
    EXPECT_EQ(BoxesFrom(322).size(), 3u);
}

// Three samples share 800 columns, about 266.7 for each, and the edges are rounded from the exact
// position: 32, 299, 565 and 832. Each level is a flat line with an upright one joining it to the
// next.
TEST_F(GraphPicture, TheSweepRangeDrawsASingleRunStepBySampleUnderASampleAxis)
{
    settings.PlotRange = graph::SweepRange;
    setup.testmode = testmode::Single;
    toggles.setPoint = false;
    Sample(1, 2.0f);
    Sample(2, 4.0f, true);
    Sample(3, 6.0f);
    currentPoint = 3;

    // Three samples across the plot: 32..299, 299..565, 565..832, rising between them.
    EXPECT_EQ(Lines(AchievedColour), (std::vector<PictureLine>{
                                         {32, Y(2.0f), 299, Y(2.0f), AchievedColour, 2},
                                         {299, Y(2.0f), 299, Y(4.0f), AchievedColour, 2},
                                         {299, Y(4.0f), 565, Y(4.0f), AchievedColour, 2},
                                         {565, Y(4.0f), 565, Y(6.0f), AchievedColour, 2},
                                         {565, Y(6.0f), 832, Y(6.0f), AchievedColour, 2},
                                     }));
    const std::vector<PictureBox> strip = BoxesFrom(graph::SampleStripTop);
    ASSERT_EQ(strip.size(), 3u);
    EXPECT_EQ((std::vector<int>{strip[1].left, strip[1].right, strip[1].bottom}),
              (std::vector<int>{299, 565, 316}));
    EXPECT_EQ(strip[1].fill, 0u);
    EXPECT_EQ(strip[2].fill, BorderColour);

    std::vector<std::string> axis;
    // The labels of the level axis stand at column 32 or left of it, so this keeps the sample axis
    // alone.
    for (const PictureText& text : Texts())
        if (text.x > 32) axis.push_back(text.text);
    EXPECT_EQ(axis, (std::vector<std::string>{"1", "2", "3", "Level step"}));

    // A staircase keeps room for all its levels from the first.
    setup.autoincrease = true;
    setup.startlevel = 2.0f;
    setup.steplevel = 2.0f;
    setup.endlevel = 20.0f;
    EXPECT_EQ(Lines(AchievedColour).front(), (PictureLine{32, Y(2.0f), 112, Y(2.0f), AchievedColour, 2}));
}

TEST_F(GraphPicture, TheSweepRangeSpansTheSetupsStartToFinish)
{
    settings.PlotRange = graph::SweepRange;
    setup.startfreq = 100.0f;
    setup.endfreq = 110.0f;
    setup.setpoint = 10.0f;
    Record(1, 100.0f, 9.0f);
    Record(2, 105.0f, 10.0f);
    Record(3, 110.0f, 11.0f);
    currentPoint = 3;
    toggles.preScan = true;
    setup.prescanmode = testmode::Standard;
    preScan[1] = {100.0f, 1000};
    preScan[2] = {110.0f, 2000};
    preScan.preScanCount = 2;

    EXPECT_EQ(Lines(SetPointColour), (std::vector<PictureLine>{{32, 154, 832, 154, SetPointColour, 2}}));
    EXPECT_EQ(Lines(AchievedColour),
              (std::vector<PictureLine>{{32, Y(9.0f), 442, Y(10.0f), AchievedColour, 2},
                                        {442, Y(10.0f), 832, Y(11.0f), AchievedColour, 2}}));
    EXPECT_EQ(Lines(PreScanColour), (std::vector<PictureLine>{{32, 204, 832, 104, PreScanColour, 2}}));
    const std::vector<PictureText> texts = Texts();
    EXPECT_EQ(texts.back().text, "MHz");
    // The level axis puts seven texts first, at 0 to 6, so 7 is the first frequency label.
    EXPECT_EQ(texts[7].text, "100");  // after the level axis
    EXPECT_EQ(texts[7].anchor, TextAnchor::Centre);
}

TEST_F(GraphPicture, FrequencyLabelsBelongToSweepsAndTheRangeIsClamped)
{
    auto texts = [this] {
        std::vector<std::string> all;
        for (const PictureShape& shape : Build().shapes)
            if (const auto* text = std::get_if<PictureText>(&shape)) all.push_back(text->text);
        return all;
    };
    // There is no range 10; it is drawn as the last fixed range, whose axis has the label 250.
    settings.PlotRange = 10;
    const auto sweepTexts = texts();
    EXPECT_NE(std::find(sweepTexts.begin(), sweepTexts.end(), "250"), sweepTexts.end());
    EXPECT_EQ(sweepTexts.back(), "MHz");

    setup.testmode = testmode::Single;
    const auto singleTexts = texts();
    EXPECT_EQ(singleTexts.size(), 8u);  // the level axis and "MHz"
    EXPECT_EQ(singleTexts.back(), "MHz");
}

}  // namespace
}  // namespace tv82::test

namespace tv82::test {
namespace {

// The window keeps the columns of its last build; a build with them must show what a
// build without them shows, whatever changed in between.
TEST_F(GraphPicture, ColumnsKeptFromTheBuildBeforeChangeNothingThatIsDrawn)
{
    // The frequencies set below climb evenly on the logarithmic scale, from 0.2 MHz at n = 1 to
    // 200 MHz at n = 300, the same span as this setup.
    setup.startfreq = 0.2f;
    setup.endfreq = 200.0f;
    toggles.preScan = true;
    toggles.channelTraces = {true, true, true, true};
    setup.prescanmode = testmode::Standard;
    for (int n = 1; n <= 300; ++n) {
        const float f = 0.2f * std::pow(1000.0f, static_cast<float>(n - 1) / 299.0f);
        Record(n, f, 5.0f + static_cast<float>(n % 7));
        sweep[n].channelMax = {1.0f, 2.0f, 3.0f, static_cast<float>(n % 5)};
        preScan[n] = {f, static_cast<uint16_t>(1000 + 7 * n)};
    }
    preScan.preScanCount = 300;
    currentPoint = 200;

    // Both outlive the single build. Each step therefore starts from the columns and shapes left
    // by the step before, and the order of the steps matters.
    FrequencyColumns columns;
    Picture kept;
    auto expectSame = [&](const char* after) {
        BuildGraphPicture(Inputs(), kept, &columns);
        const Picture fresh = Build();
        EXPECT_TRUE(kept.shapes == fresh.shapes && kept.backdropShapes == fresh.backdropShapes) << after;
    };
    expectSame("the first build");
    currentPoint = 300;
    expectSame("points added");
    // Moves a record in the middle of the run back from about 6.3 MHz to 3 MHz while the number of
    // points stays the same. A check of the count alone would miss it.
    Record(150, 3.0f, 9.0f);
    preScan[40].frequencyMHz = 50.0f;
    expectSame("a result's and a pre-scan entry's frequency changed");
    settings.PlotRange = graph::HighRange;
    expectSame("another range");
    settings.PlotRange = graph::SweepRange;
    expectSame("the sweep range");
    setup.endfreq = 100.0f;
    expectSame("the sweep range with another end");
    // NaN is not equal even to itself, so comparing it with a remembered frequency can never
    // report a match.
    sweep[10].frequencyMHz = std::numeric_limits<float>::quiet_NaN();
    expectSame("a frequency that is not a number");
}

}  // namespace
}  // namespace tv82::test
