/*
 * Checks the text of a results file from a single field up to the whole file. A record is turned
 * into a row and read back, the list of lines is checked by index, and the one-string form is then
 * compared with that list. The later tests take their expected values from the row and line
 * functions, so a mistake there shows in several of them. Records are used from index 1, so
 * results[1] gives the first row.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "storage/ResultsFile.h"
#include "storage/SetupBlock.h"

namespace tv82 {
namespace {

EutChannels NamedChannels()
{
    EutChannels channels{};
    const char* names[] = {"A", "B", "C", "D"};
    for (size_t i = 0; i < channels.size(); ++i) channels[i].name = names[i];
    return channels;
}

// Fields count from 1 and both separators may stand in one row: in "1;2,3" field 3 is 3.0. Text
// that is not wholly a number gives 0.0, just as an empty or absent field does, so a caller cannot
// tell these from a stored zero.
TEST(ResultsFile, FieldValues)
{
    struct Case {
        std::string row;
        int n;
        double value;
    };
    const Case cases[] = {
        {"  100.00,  3.00,   1,", 1, 100.0},
        {"  100.00,  3.00,   1,", 2, 3.0},
        {"  100.00,  3.00,   1,", 3, 1.0},
        {"  100.00,  3.00,   1,", 4, 0.0},  // the empty field after the last comma
        {"  100.00,  3.00,   1,", 5, 0.0},  // beyond the row
        {"  100.00;  3.00;   1;", 2, 3.0},  // ";" separates as well
        {"1;2,3", 1, 1.0},
        {"1;2,3", 3, 3.0},
        {"12.5 ,6", 1, 0.0},  // a trailing blank spoils the number
        {"abc,6", 1, 0.0},
        {"1.5E+0001", 1, 15.0},
        {"", 1, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResultsFieldValue(c.row, c.n), c.value) << '"' << c.row << "\" field " << c.n;

    // The number fits a double in both calls, at about 1.1E+253 and 1.1E+254, so it is the length
    // of 255 that is refused.
    EXPECT_NO_THROW(ResultsFieldValue(std::string(254, '1'), 1));
    EXPECT_THROW(ResultsFieldValue(std::string(255, '1'), 1), std::range_error);
}

TEST(ResultsFile, RowsAndColumnHeaderToTheCharacter)
{
    ResultRecord record;
    record.frequencyMHz = 0.15f;
    record.recordedLevelVolts = 10.0f;
    record.liveLevelVolts = 9.0f;  // not saved
    record.auxReading = 77;        // not saved
    record.eutFault = 1;
    record.channelMax = {2.5f, 10.0f, 0.0f, 1.0f};
    record.channelMin = {0.125f, 9.5f, 0.0f, 0.5f};
    // The frequency fills 8 characters, the level 6, the fault 4, and each channel's maximum and
    // minimum 7 apiece. The comma after the last value leaves an empty final field.
    EXPECT_EQ(ResultRowText(record),
              "    0.15, 10.00,   1,  2.500,  0.125, 10.000,  9.500,  0.000,  0.000,  1.000,  0.500,");
    EXPECT_EQ(ResultsColumnHeader(NamedChannels()), "FREQUENCY   , LEVEL, EUT,A,,B,,C,,D");
}

TEST(ResultsFile, RowsReadBackAsTheyWereWritten)
{
    ResultRecord record;
    record.frequencyMHz = 230.0f;
    record.recordedLevelVolts = 3.0f;
    // The largest fault number a row may hold; with five digits it also shows that the field is
    // not cut to four.
    record.eutFault = 65535;
    record.channelMax = {1.0f, 2.0f, 3.0f, 4.0f};
    record.channelMin = {0.5f, 1.5f, 2.5f, 3.5f};
    std::string row = ResultRowText(record);
    ResultRecord back = ParseResultRow(row);
    EXPECT_EQ(ResultRowText(back), row);
    EXPECT_EQ(back.eutFault, 65535);

    std::string semicolons = row;
    for (char& c : semicolons) {
        if (c == ',') c = ';';
    }
    EXPECT_EQ(ResultRowText(ParseResultRow(semicolons)), row);
}

TEST(ResultsFile, RowsOutsideTheirFieldsAreRefused)
{
    EXPECT_THROW(ParseResultRow("100.0,3.0,65536,"), std::range_error);
    EXPECT_THROW(ParseResultRow("100.0,3.0,-1,"), std::range_error);
    // 1e39 fits a double but lies above the largest float, about 3.4e38.
    EXPECT_THROW(ParseResultRow("1e39,3.0,0,"), std::range_error);
    EXPECT_THROW(ParseResultRow(std::string(255, ' ')), std::range_error);
    EXPECT_EQ(ParseResultRow("100.0,3.0,0.5,").eutFault, 0);  // rounded, halves to even
}

TEST(ResultsFile, LinesInTheirOrder)
{
    ResultsFileHeader header;
    header.clockText = "10:15 3 Mar 2025";
    header.title = "EUT 42";
    header.procedurename = "IEC 61000-4-6";
    header.resultnotes[0] = "first note";
    header.resultnotes[9] = "last note";
    TestSetup setup;
    EutChannels channels = NamedChannels();
    ResultTable results;
    results[1].frequencyMHz = 1.0f;
    results[2].frequencyMHz = 2.0f;
    results[3].frequencyMHz = 3.0f;

    std::vector<std::string> lines = ResultsFileLines(header, setup, channels, results, 2);
    // 8 heading lines, 104 of the setup block, 10 notes, "finish", the column header and 2 rows
    // make 126. The notes therefore start at 8 + 104 = 112, and the third record is left out
    // because the count is 2.
    ASSERT_EQ(lines.size(), size_t{126});
    const std::vector<std::string> head(lines.begin(), lines.begin() + 8);
    EXPECT_EQ(head, (std::vector<std::string>{"Software Version", "1.29 1st December 2014", "Date & Time ",
                                              "10:15 3 Mar 2025", "Title", "EUT 42", "Procedure Name",
                                              "IEC 61000-4-6"}));
    std::vector<std::string> block;
    WriteSetupBlock(block, setup, channels);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), lines.begin() + 8));
    EXPECT_EQ(lines[112], "first note");
    EXPECT_EQ(lines[113], "");
    EXPECT_EQ(lines[121], "last note");
    EXPECT_EQ(lines[122], "finish");
    EXPECT_EQ(lines[123], "FREQUENCY   , LEVEL, EUT,A,,B,,C,,D");
    EXPECT_EQ(lines[124], ResultRowText(results[1]));
    EXPECT_EQ(lines[125], ResultRowText(results[2]));

    EXPECT_EQ(ResultsFileLines(header, setup, channels, results, 0).size(), size_t{124});
}

// The file's text is made in one string: the same lines, values of every kind included.
TEST(ResultsFile, TextHoldsTheLinesWithCrLf)
{
    ResultsFileHeader header;
    header.title = "EUT 42";
    TestSetup setup;
    EutChannels channels = NamedChannels();
    ResultTable results;
    const float values[] = {0.15f, 80.0f, -0.0004f, 1e30f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(), 2.5f, 123456.789f};
    for (int i = 1; i <= ResultCapacity; ++i) {
        ResultRecord& record = results[i];
        record.frequencyMHz = values[i % 8] * static_cast<float>(i);
        record.recordedLevelVolts = values[(i + 3) % 8];
        record.eutFault = static_cast<uint16_t>(i % 3);
        for (size_t channel = 0; channel < ChannelCount; ++channel) {
            record.channelMax[channel] = values[(static_cast<size_t>(i) + channel) % 8];
            record.channelMin[channel] = -values[(static_cast<size_t>(i) + channel + 1) % 8];
        }
    }
    // Only the agreement of the two functions is checked, so for the negative count they must make
    // the same choice, whichever it is.
    for (int rows : {0, 1, 2000, 2001, -1}) {
        std::string expected;
        for (const std::string& line : ResultsFileLines(header, setup, channels, results, rows))
            expected += line + "\r\n";
        EXPECT_EQ(ResultsFileText(header, setup, channels, results, rows), expected) << rows << " rows";
    }
}

}  // namespace
}  // namespace tv82
