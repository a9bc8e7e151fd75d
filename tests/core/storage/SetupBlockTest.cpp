/*
 * Checks how a setup and its channels become a block of lines and are read back through a
 * LineReader. Most tests start from the sample block, change a value or a line, and read the
 * result. A read ends in one of three ways: the values are taken, they are taken with a note kept
 * in the LineReader, or a FileReadFailure names the line and the caller's records stay unchanged.
 * Line numbers in the tables and messages count from 1, the vectors from 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/storage/SampleSetup.h"
#include "storage/SetupBlock.h"

namespace tv82 {
namespace {

using test::SampleChannels;
using test::SampleSetup;

// The limits of an instrument tested from 0.09 MHz at up to 20 V.
constexpr SetupLimits Limits{0.09f, 20.0f};

std::vector<std::string> BlockOf(const TestSetup& setup, const EutChannels& channels)
{
    std::vector<std::string> lines;
    WriteSetupBlock(lines, setup, channels);
    return lines;
}

TEST(SetupBlock, EveryLineIsWrittenInItsForm)
{
    std::vector<std::string> lines = BlockOf(SampleSetup(), SampleChannels());
    ASSERT_EQ(lines.size(), size_t{SetupBlockLineCount});
    struct Case {
        int line;
        const char* text;
    };
    const Case cases[] = {
        {1, "  12.345"},
        {2, "    1.50"},
        {5, "7"},
        {6, "   0.150"},
        {8, "    1.00"},
        {11, "4321"},
        {16, "0"},
        {17, " 1.00000001490116E-0001"},
        {18, "-2.00000002980232E-0001"},
        {19, "3"},
        {20, " 2.50000000000000E+0000"},
        {21, "300"},
        {22, "3"},
        {23, "CDN M3 0815"},
        {24, "0815"},
        {25, "   0.150"},
        {26, "     3.0"},
        {29, "   0.000"},  // empty entries are written too
        {83, " 230.000"},
        {84, "     1.5"},
        {85, "Video"},
        {86, " 3.00000000000000E+0000"},
        {87, " 1.50000005960464E-0001"},
        {88, "16744448"},
        {89, "Spare"},
        {100, "Chan4"},
        {104, "Spare"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lines[static_cast<size_t>(c.line - 1)], c.text) << "line " << c.line;
}

TEST(SetupBlock, ReadsBackToTheSameLines)
{
    const std::vector<std::string> written = BlockOf(SampleSetup(), SampleChannels());
    TestSetup setup;
    EutChannels channels{};
    LineReader in("test.STP", written);
    ReadSetupBlockValues(in, Limits, setup, channels);

    EXPECT_EQ(BlockOf(setup, channels), written);
    // Equal lines could hide a mix-up that the writer and the reader share, so some fields are
    // also checked by value.
    EXPECT_EQ(setup.customstepsize, 2.5f);
    EXPECT_EQ(setup.customdwelltime, 300);
    EXPECT_EQ(setup.testmode, testmode::Custom);
    EXPECT_EQ(setup.prescanmode, testmode::Custom);
    EXPECT_EQ(setup.cdnfile, "0815");
    EXPECT_EQ(channels[1].name, "Audio");
    EXPECT_EQ(channels[3].colour, 0x00FF8003u);
}

TEST(SetupBlock, OlderFilesWithoutLines20To22TakeTheFallbacks)
{
    for (const char* filler : {"", "other text", "2.5 MHz"}) {
        std::vector<std::string> lines = BlockOf(SampleSetup(), SampleChannels());
        lines[19] = lines[20] = lines[21] = filler;
        TestSetup setup;
        EutChannels channels{};
        LineReader in("old.STP", lines);
        ReadSetupBlockValues(in, Limits, setup, channels);
        EXPECT_EQ(setup.customstepsize, 1.0f) << filler;  // stepsize
        EXPECT_EQ(setup.customdwelltime, 3) << filler;    // stddwelltime
        EXPECT_EQ(setup.prescanmode, 0) << filler;
    }
}

TEST(SetupBlock, NumbersAtTheStartOfALineAreEnough)
{
    std::vector<std::string> lines = BlockOf(SampleSetup(), SampleChannels());
    lines[0] = "  99.5 MHz";
    lines[8] = "12 seconds";
    // A word falls back like this, but a whole number outside 0 to 1 on the same line is refused,
    // as the next test shows.
    lines[15] = "Enhanced";  // not a whole number: Conventional
    TestSetup setup;
    EutChannels channels{};
    LineReader in("test.STP", lines);
    ReadSetupBlockValues(in, Limits, setup, channels);
    EXPECT_EQ(setup.Currentfreq, 99.5f);
    EXPECT_EQ(setup.stddwelltime, 12);
    EXPECT_EQ(setup.testtype, testtype::Conventional);
}

TEST(SetupBlock, AMalformedLineIsNamedAndChangesNothing)
{
    struct Case {
        int line;  // 0: the block is cut short after `cut` lines
        const char* text;
        size_t cut;
        const char* problem;
    };
    const Case cases[] = {
        {9, "three", 0, "line 9: \"three\" does not start with a whole number"},
        {1, "x12.5", 0, "line 1: \"x12.5\" does not start with a number"},
        {1, "1e39", 0, "line 1: \"1e39\" is too large a number"},
        {19, "4", 0, "line 19: 4 is outside 1 to 3"},
        {19, "0", 0, "line 19: 0 is outside 1 to 3"},
        {16, "2", 0, "line 16: 2 is outside 0 to 1"},
        {22, "7", 0, "line 22: 7 is outside 0 to 3"},
        {12, "3", 0, "line 12: the EUT Prompt choice is 3, not at least 0 and at most 2"},
        {13, "-1", 0, "line 13: the EUT Status choice is -1, not at least 0 and at most 2"},
        {0, "", 50, "line 51: missing, the file ends before it; a number was expected"},
        {0, "", 0, "line 1: missing, the file ends before it; a number was expected"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = BlockOf(SampleSetup(), SampleChannels());
        if (c.line > 0)
            lines[static_cast<size_t>(c.line - 1)] = c.text;
        else
            lines.resize(c.cut);
        TestSetup setup;
        EutChannels channels{};
        LineReader in("/data/bad.STP", lines);
        try {
            ReadSetupBlockValues(in, Limits, setup, channels);
            // Reached only if the read did not throw. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "no failure for " << c.problem;
        } catch (const FileReadFailure& failure) {
            EXPECT_EQ(failure.error.path, "/data/bad.STP");
            EXPECT_EQ(failure.error.problem, c.problem);
        }
        EXPECT_EQ(setup.Currentfreq, 0.0f) << c.problem;
        EXPECT_EQ(setup.testmode, testmode::Standard) << c.problem;
        EXPECT_EQ(channels[0].name, "") << c.problem;
    }
}

TEST(SetupBlock, AValueItsFieldWouldRefuseWhenTypedIsTakenAndNotedWithItsLine)
{
    struct Case {
        int line;
        const char* text;
        const char* note;
    };
    // The other sample values raise no note, so the replaced line must account for the only one.
    // The bounds differ by field: a custom level has to be below 20, while the single level may be
    // 20 itself.
    const Case cases[] = {
        {26, "    21.0", "line 26: the level of custom entry 1 is 21, not at least 0 and below 20"},
        {25, " 500.010", "line 25: the frequency of custom entry 1 is 500.01, not above 0.09 and below 500"},
        {10, "   -5.00", "line 10: the stress level is -5, not above 0 and below 20"},
        {6, "   0.050", "line 6: the start frequency is 0.05, not above 0.09 and at most 500"},
        {7, " 600.000", "line 7: the finish frequency is 600, not above 0.09 and at most 500"},
        {8, "   30.01", "line 8: the step is 30.01, not at least 0.2 and below 30"},
        {9, "0", "line 9: the dwell time is 0, not above 0 and at most 2169175"},
        {9, "2147483647",
         "line 9: the dwell time is 2147483647, not above 0 and at most 2169175"},  // past the timer
        {14, "   20.50", "line 14: the single level is 20.5, not at least 0 and at most 20"},
        {1, " 510.000", "line 1: the single frequency is 510, not at least 0.09 and at most 500"},
        {2, "   -1.00", "line 2: the start level is -1, not at least 0 and at most 20"},
        {20, " 1.25000000000000E-0001", "line 20: the custom step is 0.125, not at least 0.2 and below 30"},
        {21, "-4", "line 21: the custom dwell time is -4, not above 0 and at most 2169175"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = BlockOf(SampleSetup(), SampleChannels());
        lines[static_cast<size_t>(c.line - 1)] = c.text;
        TestSetup setup;
        EutChannels channels{};
        LineReader in("/data/odd.STP", lines);
        ReadSetupBlockValues(in, Limits, setup, channels);
        EXPECT_EQ(in.notes(), std::vector<std::string>{c.note});
        // Taken as it stands: written back, it is the line it was read from.
        EXPECT_EQ(BlockOf(setup, channels)[static_cast<size_t>(c.line - 1)], c.text) << c.note;
    }

    // The lowest frequency is the instrument's: where 29.97 MHz is the least, a file made
    // on an instrument tested from 0.09 MHz is noted, not refused.
    LineReader in("/data/narrow.STP", BlockOf(SampleSetup(), SampleChannels()));
    TestSetup setup;
    EutChannels channels{};
    // The sample's 12.345 and both values of 0.15 lie below 29.97 and are noted; 80 and 230 are
    // not. The unused custom entries hold a frequency of 0 and bring no note either.
    ReadSetupBlockValues(in, SetupLimits{29.97f, 20.0f}, setup, channels);
    EXPECT_EQ(in.notes(),
              (std::vector<std::string>{
                  "line 1: the single frequency is 12.345, not at least 29.97 and at most 500",
                  "line 6: the start frequency is 0.15, not above 29.97 and at most 500",
                  "line 25: the frequency of custom entry 1 is 0.15, not above 29.97 and below 500",
              }));
    EXPECT_EQ(setup.startfreq, 0.15f);
}

TEST(SetupBlock, ValuesTheWriterRoundedOntoAnExcludedBoundReadBackAtTheBound)
{
    // 19.96 V is a custom level the grid accepts; written with one decimal it reads 20.0.
    TestSetup written = SampleSetup();
    written.customtable[2].level = 19.96f;
    written.setpoint = 19.996f;  // "   20.00"
    written.startfreq = 0.0904f;  // "   0.090"
    TestSetup setup;
    EutChannels channels{};
    LineReader in("rounded.STP", BlockOf(written, SampleChannels()));
    // The bounds themselves are excluded for these three fields, yet no note may appear, because
    // the writer's own rounding can put an accepted value there: 19.996 becomes 20.00 and 0.0904
    // becomes 0.090.
    ReadSetupBlockValues(in, Limits, setup, channels);
    EXPECT_EQ(setup.customtable[2].level, 20.0f);
    EXPECT_EQ(setup.setpoint, 20.0f);
    EXPECT_EQ(setup.startfreq, 0.09f);
    EXPECT_TRUE(in.notes().empty());

    // Beyond half a unit of the last decimal it is taken as it stands, and noted.
    std::vector<std::string> lines = BlockOf(SampleSetup(), SampleChannels());
    lines[27] = "    20.1";
    LineReader beyond("beyond.STP", lines);
    ReadSetupBlockValues(beyond, Limits, setup, channels);
    EXPECT_EQ(setup.customtable[2].level, 20.1f);
    EXPECT_EQ(beyond.notes().size(), 1u);
}

TEST(SetupBlock, AnEnhancedSetupMayNameOnlyAFileInTheUserDataFolder)
{
    TestSetup enhanced = SampleSetup();
    enhanced.testtype = testtype::Enhanced;
    // Each of these would lead out of the user data folder. The writer puts them in the block as
    // they are; it is the reader that refuses them.
    for (const char* name : {"../../.ssh/id_rsa", "/etc/passwd", ".."}) {
        enhanced.cdnfile = name;
        TestSetup setup;
        EutChannels channels{};
        LineReader in("x.STP", BlockOf(enhanced, SampleChannels()));
        EXPECT_THROW(ReadSetupBlockValues(in, Limits, setup, channels), FileReadFailure) << name;
    }
    enhanced.cdnfile = "E1234-0567.txt";
    TestSetup setup;
    EutChannels channels{};
    LineReader in("x.STP", BlockOf(enhanced, SampleChannels()));
    ReadSetupBlockValues(in, Limits, setup, channels);
    EXPECT_EQ(setup.cdnfile, "E1234-0567.txt");
}

TEST(SetupBlock, TextValuesStayOnTheirLine)
{
    TestSetup setup = SampleSetup();
    // The reader finds values by their position, so a break inside a name would shift every line
    // after it. Each break character becomes one blank: "\r\n" gives two and "\n" gives one.
    setup.cdnname = "two\r\nlines";
    EutChannels channels = SampleChannels();
    channels[0].name = "A\nB";
    std::vector<std::string> lines = BlockOf(setup, channels);
    ASSERT_EQ(lines.size(), size_t{SetupBlockLineCount});
    EXPECT_EQ(lines[22], "two  lines");
    EXPECT_EQ(lines[84], "A B");
}

}  // namespace
}  // namespace tv82
