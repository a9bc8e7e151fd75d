/*
 * Covers the entry lines of a pre-scan file in both directions and the check of their frequencies.
 * Measured entries of a table are written as lines behind the setup block; ParsePreScanLine turns
 * such a line into an entry again or throws std::range_error with the reason. A frequency that
 * parses can still be wrong for the setup, and OutsidePreScanSpan judges that against the span
 * PreScanSpanOf derives from the setup.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "storage/PreScanFile.h"
#include "storage/SetupBlock.h"

namespace tv82 {
namespace {

TEST(PreScanFile, EntryLinesToTheCharacter)
{
    // The frequency has 15 significant digits, a leading blank and a four-digit exponent, so 0.15f
    // shows the digits it holds as a double.
    EXPECT_EQ(PreScanEntryText({0.15f, 1234}), " 1.50000005960464E-0001,1234");
    EXPECT_EQ(PreScanEntryText({230.0f, 0}), " 2.30000000000000E+0002,0");
}

TEST(PreScanFile, EntriesThatWereNotMeasuredAreLeftOut)
{
    TestSetup setup;
    EutChannels channels{};
    PreScanTable table;
    table[1] = {0.15f, 100};
    table[3] = {0.2f, 200};  // entry 2 is empty
    table[4] = {0.25f, 0};   // the instrument did not level here
    // An entry this far behind the gaps shows that an empty one is skipped and does not end the
    // list.
    table[2000] = {230.0f, 300};

    std::vector<std::string> lines = PreScanFileLines(setup, channels, table);
    ASSERT_EQ(lines.size(), size_t{SetupBlockLineCount + 3});
    EXPECT_EQ(lines[104], PreScanEntryText(table[1]));
    EXPECT_EQ(lines[105], PreScanEntryText(table[3]));
    EXPECT_EQ(lines[106], PreScanEntryText(table[2000]));

    EXPECT_EQ(PreScanFileLines(setup, channels, PreScanTable{}).size(), size_t{SetupBlockLineCount});
}

TEST(PreScanFile, EntryLinesReadWithTheCommaFieldReader)
{
    struct Case {
        std::string line;
        float frequencyMHz;
        uint16_t drive;
    };
    // The drive value may have decimals and is rounded to a whole number: 2.5 gives 2, 3.5 gives 4
    // and 0.4 gives 0. The largest value is 65535, the top of uint16_t.
    const Case cases[] = {
        {" 1.50000005960464E-0001,1234", 0.15f, 1234},
        {"100,2.5", 100.0f, 2},  // halves to even
        {"100,3.5", 100.0f, 4},
        {"100,65535", 100.0f, 65535},
        {"  100, 7,junk", 100.0f, 7},  // leading blanks allowed, fields after the second ignored
        {"100,0.4", 100.0f, 0},        // where a pre-scan ended without levelling
    };
    for (const Case& c : cases) {
        PreScanEntry entry = ParsePreScanLine(c.line);
        EXPECT_EQ(entry.frequencyMHz, c.frequencyMHz) << c.line;
        EXPECT_EQ(entry.driveValue, c.drive) << c.line;
    }
}

TEST(PreScanFile, AnEntryLineThatIsNoMeasurementIsRefusedSayingWhy)
{
    // The checks have an order that decides the message. A line without a comma is blamed on its
    // frequency if that is no number ("abc"), and on the missing drive value only if it is
    // ("100"). The 300 digits also lack a drive value, yet their length is reported first.
    const std::pair<std::string, std::string> refused[] = {
        {"1;2,7", "the frequency is not a number"},
        {"abc", "the frequency is not a number"},
        {"", "the frequency is not a number"},
        {"100", "the line has no drive value"},
        {"100,", "the drive value is not a number"},
        {"100,x", "the drive value is not a number"},
        {"100,65536", "the drive value is outside 0 to 65535"},
        {"100,-1", "the drive value is outside 0 to 65535"},
        {std::string(300, '1'), "line longer than 255 characters"},
    };
    for (const auto& [line, problem] : refused) {
        try {
            ParsePreScanLine(line);
            // Reached only if nothing was thrown. An exception of a type not derived from
            // std::range_error is not caught below and fails the test too.
            ADD_FAILURE() << "no refusal of \"" << line << "\"";
        } catch (const std::range_error& e) {
            EXPECT_EQ(std::string(e.what()), problem) << line;
        }
    }
}

TEST(PreScanFile, TheSpanIsTheInstrumentsRangeAndTheSweepOfTheModeThePreScanRanIn)
{
    TestSetup setup;
    setup.startfreq = 10;
    setup.endfreq = 11;
    // The custom sweep runs from the lowest to the highest frequency of the table, here 20 to 80,
    // not from the first entry to the last.
    setup.customtable[1] = {50, 5};
    setup.customtable[2] = {20, 5};  // the table need not ascend
    setup.customtable[3] = {80, 5};
    struct Case {
        uint8_t prescanmode;
        float frequencyMHz;
        bool inside;
    };
    // Mode 0 names no sweep, so only the instrument's range of 0.09 to 500 MHz applies, with 500
    // itself still inside. In the other modes the limits of the sweep belong to it as well.
    const Case cases[] = {
        {testmode::Standard, 10.0f, true},      {testmode::Standard, 11.0f, true},
        {testmode::Standard, 11.0004f, true},   // the block holds 11 to three decimals
        {testmode::Standard, 11.01f, false},    {testmode::Standard, 9.9f, false},
        {testmode::Custom, 20.0f, true},        {testmode::Custom, 80.0f, true},
        {testmode::Custom, 10.0f, false},       {testmode::Custom, 81.0f, false},
        {0, 0.09f, true},                       {0, 500.0f, true},
        {0, 600.0f, false},                     {0, 1e30f, false},
        {0, 0.0f, false},                       {testmode::Single, 0.05f, false},
    };
    for (const Case& c : cases) {
        setup.prescanmode = c.prescanmode;
        // An empty result means the frequency is inside; otherwise the result is the message. The
        // 0.09f passed in is the lower end of the instrument's range.
        std::optional<std::string> outside = OutsidePreScanSpan(c.frequencyMHz, PreScanSpanOf(setup, 0.09f));
        // The cast makes the mode print as a number, since a uint8_t streams as a character.
        EXPECT_EQ(!outside.has_value(), c.inside) << int{c.prescanmode} << " " << c.frequencyMHz;
    }
    setup.prescanmode = testmode::Standard;
    EXPECT_EQ(OutsidePreScanSpan(12.0f, PreScanSpanOf(setup, 0.09f)),
              "the frequency 12 MHz lies outside the sweep of the file's setup, 10 to 11 MHz");
    setup.prescanmode = 0;
    EXPECT_EQ(OutsidePreScanSpan(600.0f, PreScanSpanOf(setup, 0.09f)),
              "the frequency 600 MHz lies outside the frequencies the instrument is tested at, 0.09 to 500 MHz");
}

}  // namespace
}  // namespace tv82
