/*
 * Checks how the calibration file becomes a CalibrationTable and what the operator is told on the
 * way. LoadCalibrationFile looks for a fixed file name in a folder and reports problems through
 * the operator, while ReadCalibrationFile takes a path and returns its outcome. The load's return
 * value says only whether the file was found: a refused file counts as found but leaves an empty
 * table. The fixture gives each test a new folder, table and operator.
 */
#include <gtest/gtest.h>

#include <string>

#include "calibration/CalibrationConversions.h"
#include "calibration/CalibrationFile.h"
#include "support/ScriptedOperator.h"
#include "support/TempFolder.h"

namespace tv82 {
namespace {

const std::string Headers =
    "TALV-8-2 System Calibration\r\n"
    "Serial 0042\r\n"
    "Frequencies (MHz),1,10,100,200,400\r\n";

// writeFile stores the text under the one name LoadCalibrationFile looks for, so a second call
// within a test replaces the file of the first.
class CalibrationFile : public ::testing::Test {
public:
    test::TempFolder temp;
    CalibrationTable table;
    test::ScriptedOperator op;

    std::filesystem::path writeFile(const std::string& text) { return temp.write(CalibrationFileName, text); }
};

TEST_F(CalibrationFile, TheMissingFileIsReportedToTheCaller)
{
    EXPECT_STREQ(CalibrationFileMissingText, "File \"Pscan.csv\" Not Found. System Not Calibrated.");
    // The stale count shows that a missing file also empties the table, so an old calibration
    // cannot stay in use. Telling the operator is left to the caller.
    table.rowCount = 3;
    EXPECT_FALSE(LoadCalibrationFile(table, temp.folder(), op));
    EXPECT_TRUE(op.shown.empty());
    EXPECT_EQ(table.rowCount, 0);
}

TEST_F(CalibrationFile, RowsAndColumnFrequenciesAreRead)
{
    // Rows go into the table in file order from slot 1. The third row mixes accepted number forms:
    // 1.5e1 is 15 dB and +4800 is 4800, while 0 and 65535 are the two ends of the set point range.
    writeFile(Headers +
              "-8.5,400,440,480,520,560\r\n"
              " 10.0,2000,2200,2400,2600,2800,99\r\n"  // a leading blank; fields after the sixth ignored
              "1.5e1,0,4000,+4800,5200,65535\r\n"
              "\r\n");  // blank lines at the end hold no rows
    ASSERT_TRUE(LoadCalibrationFile(table, temp.folder(), op));
    EXPECT_TRUE(op.shown.empty());

    EXPECT_EQ(table.calibrationFrequencies, (std::array<float, 6>{0, 1, 10, 100, 200, 400}));
    ASSERT_EQ(table.rowCount, 3);
    EXPECT_EQ(table.rows[0].levelDb, 0.0f);
    EXPECT_EQ(table.rows[1].levelDb, -8.5f);
    EXPECT_EQ(table.rows[1].rowSetpoints, (std::array<float, 6>{0, 400, 440, 480, 520, 560}));
    EXPECT_EQ(table.rows[2].levelDb, 10.0f);
    EXPECT_EQ(table.rows[2].rowSetpoints, (std::array<float, 6>{0, 2000, 2200, 2400, 2600, 2800}));
    EXPECT_EQ(table.rows[3].levelDb, 15.0f);
    EXPECT_EQ(table.rows[3].rowSetpoints, (std::array<float, 6>{0, 0, 4000, 4800, 5200, 65535}));
    // 12.5 dB lies halfway between 2200 at 10 dB and 4000 at 15 dB in the 10 MHz column.
    EXPECT_EQ(TryLevelToSetpoint(table, 0.09f, levelunit::Decibels, 12.5f, 10), uint16_t{3100});

    // Line feeds alone give the same table.
    CalibrationTable fromLineFeeds;
    std::string text = test::TempFolder::read(temp.path() / CalibrationFileName);
    std::erase(text, '\r');
    writeFile(text);
    ReadCalibrationFile(temp.path() / CalibrationFileName, fromLineFeeds);
    EXPECT_EQ(fromLineFeeds.rowCount, 3);
    EXPECT_EQ(fromLineFeeds.calibrationFrequencies, table.calibrationFrequencies);
    EXPECT_EQ(fromLineFeeds.rows[3].rowSetpoints, table.rows[3].rowSetpoints);
}

TEST_F(CalibrationFile, ALineThatBreaksTheRulesRefusesTheFileAndLeavesTheSystemNotCalibrated)
{
    const std::string good = "5,1000,1100,1200,1300,1400\r\n";
    struct Case {
        std::string text;
        std::string problem;
    };
    const Case cases[] = {
        {Headers + good + "4,900,1000,1100,1200,1300\r\n",
         "line 5: the level 4 dB is not above the level of the row before"},
        {Headers + good + "5,1000,1100,1200,1300,1400\r\n",
         "line 5: the level 5 dB is not above the level of the row before"},
        {Headers + good + "1e38,2000,2000,2000,2000,2000\r\n", "line 5: the level 1e+38 dB lies outside -128 to 128 dB"},
        {Headers + "5,1000,abc,1200,1300,1400\r\n", "line 4: the set point (field 3) is not a number"},
        {Headers + "5,1000,1100,1200,1300\r\n", "line 4: the set point (field 6) is not a number"},
        {Headers + "5,1000,1100,-4,1300,1400\r\n", "line 4: the set point -4 lies outside 0 to 65535"},
        {Headers + "5,1000,1100,70000,1300,1400\r\n", "line 4: the set point 70000 lies outside 0 to 65535"},
        {Headers + good + "\r\n" + good, "line 5: the level (field 1) is not a number"},
        {"a\r\nb\r\nFrequencies (MHz),1,100,10,200,400\r\n" + good,
         "line 3: the calibration frequencies must lie above 0 MHz and rise from left to right"},
        {Headers + good + std::string(300, '1') + "\r\n", "line 5: it is longer than 254 characters"},
    };
    for (const Case& c : cases) {
        op.clear();
        const auto path = writeFile(c.text);
        // Set again on each pass, so that the 0 found afterwards comes from this refusal and not
        // from the one before.
        table.rowCount = 9;
        ASSERT_TRUE(LoadCalibrationFile(table, temp.folder(), op));
        EXPECT_EQ(table.rowCount, 0) << c.problem;
        EXPECT_EQ(table.calibrationFrequencies, (std::array<float, 6>{})) << c.problem;
        ASSERT_EQ(op.texts("warning").size(), 1u) << c.problem;
        EXPECT_EQ(op.texts("warning")[0], "Cannot read file \"" + path.string() + "\": " + c.problem +
                                              ". System Not Calibrated.");
        EXPECT_EQ(TryLevelToSetpoint(table, 0.09f, levelunit::Decibels, 2.5f, 10), std::nullopt);
    }
}

TEST_F(CalibrationFile, HeadersAloneGiveOneEmptyRow)
{
    for (const std::string& text : {Headers, std::string("only one line\r\n"), std::string()}) {
        table = {};
        // The leftover level shows that row 1 is rewritten with zeros and not merely counted.
        table.rows[1].levelDb = 9;
        writeFile(text);
        CalibrationFileRead read = ReadCalibrationFile(temp.path() / CalibrationFileName, table);
        EXPECT_TRUE(read.found);
        EXPECT_FALSE(read.error);
        EXPECT_EQ(table.rowCount, 1) << text;
        EXPECT_EQ(table.rows[1].levelDb, 0.0f);
        EXPECT_EQ(table.rows[1].rowSetpoints, (std::array<float, 6>{}));
    }
}

TEST_F(CalibrationFile, WithoutColumnFrequenciesTheStartSaysSoOnceAndHowToGiveThem)
{
    // Three free header lines, as the file is often laid out.
    const auto path = writeFile("header\r\nheader\r\nLevel,F1,F2,F3,F4,F5\r\n5,1000,1100,1200,1300,1400\r\n");
    ASSERT_TRUE(LoadCalibrationFile(table, temp.folder(), op));
    EXPECT_EQ(table.rowCount, 1);
    EXPECT_EQ(table.calibrationFrequencies, (std::array<float, 6>{}));
    EXPECT_EQ(TryLevelToSetpoint(table, 0.09f, levelunit::Decibels, 2.5f, 10), std::nullopt);
    ASSERT_EQ(op.texts("warning").size(), 1u);
    EXPECT_EQ(op.texts("warning")[0], NoFrequenciesText(path.string()));
    EXPECT_NE(op.texts("warning")[0].find("\"" + path.string() + "\""), std::string::npos);
    EXPECT_NE(op.texts("warning")[0].find("on its third line"), std::string::npos);
}

TEST_F(CalibrationFile, RowsBeyondThirtyAreDroppedWithOneWarning)
{
    // Levels 1 to 32 rise by one, so the row limit is the only rule broken: the rows at 31 and 32
    // dB are dropped and the others stay usable.
    std::string text = Headers;
    for (int i = 1; i <= 32; ++i) text += std::to_string(i) + ",100,100,100,100,100\r\n";
    const auto path = writeFile(text);
    ASSERT_TRUE(LoadCalibrationFile(table, temp.folder(), op));
    EXPECT_EQ(table.rowCount, 30);
    EXPECT_EQ(table.rows[30].levelDb, 30.0f);
    ASSERT_EQ(op.texts("warning").size(), 1u);
    EXPECT_EQ(
        op.texts("warning")[0],
        "File \"" + path.string() + "\" holds more than 30 calibration rows. Only the first 30 are used.");
}

}  // namespace
}  // namespace tv82
