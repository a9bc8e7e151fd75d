// The information window's plot of the transducer characteristic: its scale and its
// four curves.
#include <gtest/gtest.h>

#include <variant>

#include "display/CalibrationPlot.h"
#include "records/Colours.h"

namespace tv82 {
namespace {

// Builds the plot from hand-filled characteristics and checks pixel positions, then the line
// segments. Curves keeps only the lines, in painting order, so the background box never shifts an
// index; SetRow fills the table from row 1.
std::vector<PictureLine> Curves(const TransducerCharacteristic& characteristic)
{
    std::vector<PictureLine> lines;
    for (const PictureShape& shape : BuildCalibrationPlot(characteristic).shapes)
        if (const auto* line = std::get_if<PictureLine>(&shape)) lines.push_back(*line);
    return lines;
}

void SetRow(TransducerCharacteristic& t, int row, float frequencyMHz, std::array<float, 4> outputs)
{
    t.rows[static_cast<size_t>(row)] = cdnstyle{outputs, frequencyMHz};
}

TEST(CalibrationPlot, OutputsAndFrequenciesSpreadOverTheBox)
{
    // Output runs upwards over 100 pixels for 25 units, so 3.0 lands at 100 - 12 = 88; anything
    // above 25 is held at the top edge.
    EXPECT_EQ(CalibrationPlotY(0.0f), 100);
    EXPECT_EQ(CalibrationPlotY(12.5f), 50);
    EXPECT_EQ(CalibrationPlotY(25.0f), 0);
    EXPECT_EQ(CalibrationPlotY(30.0f), 0);
    EXPECT_EQ(CalibrationPlotY(0.125f), 100);  // 99.5 rounds to the even 100
    EXPECT_EQ(CalibrationPlotX(0.15f, 0.15f, 1000.0f), 0);
    EXPECT_EQ(CalibrationPlotX(1000.0f, 0.15f, 1000.0f), 244);
    EXPECT_EQ(CalibrationPlotX(500.075f, 0.15f, 1000.0f), 122);
    EXPECT_EQ(CalibrationPlotX(50.0f, 50.0f, 50.0f), 0);  // no span: the left edge
}

TEST(CalibrationPlot, EachLevelIsACurveInItsColourAlongTheRows)
{
    TransducerCharacteristic t;
    t.rowCount = 3;
    SetRow(t, 1, 10.0f, {3.0f, 5.0f, 10.0f, 20.0f});
    SetRow(t, 2, 20.0f, {3.0f, 5.0f, 10.0f, 20.0f});
    SetRow(t, 3, 30.0f, {2.5f, 5.0f, 10.0f, 20.0f});
    const auto lines = Curves(t);
    ASSERT_EQ(lines.size(), 8u);
    const uint32_t colours[] = {colour::Red, colour::Blue, colour::Lime, colour::Black};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(lines[2 * k].colour, colours[k]);
        EXPECT_EQ(lines[2 * k + 1].x2, 244);
    }
    EXPECT_EQ(lines[0], (PictureLine{0, 88, 122, 88, colour::Red}));
    EXPECT_EQ(lines[1], (PictureLine{122, 88, 244, 90, colour::Red}));
}

TEST(CalibrationPlot, ACurveEndsBeforeAnEmptyRowAndASingleRowIsAPointOnTheLeft)
{
    TransducerCharacteristic t;
    t.rowCount = 4;
    SetRow(t, 1, 10.0f, {1, 1, 1, 1});
    SetRow(t, 2, 20.0f, {1, 1, 1, 1});
    SetRow(t, 4, 40.0f, {1, 1, 1, 1});
    // Row 3 is left unset, so each level draws only the segment from row 1 to row 2; row 4 is not
    // joined across the gap.
    EXPECT_EQ(Curves(t).size(), 4u);

    TransducerCharacteristic one;
    one.rowCount = 1;
    SetRow(one, 1, 10.0f, {5.0f, 10.0f, 15.0f, 20.0f});
    const auto points = Curves(one);
    ASSERT_EQ(points.size(), 4u);
    // With one row there is no segment to draw, so a dash two pixels wide marks the value: 10.0
    // gives 100 - 40 = 60.
    EXPECT_EQ(points[1], (PictureLine{0, 60, 2, 60, colour::Blue}));

    TransducerCharacteristic empty;
    EXPECT_TRUE(Curves(empty).empty());
    EXPECT_EQ(BuildCalibrationPlot(empty).shapes.size(), 1u);  // the white box alone
}

}  // namespace
}  // namespace tv82
