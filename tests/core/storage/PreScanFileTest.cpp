#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "storage/PreScanFile.h"
#include "storage/SetupBlock.h"

namespace tv82 {
namespace {

TEST(PreScanFile, EntryLinesToTheCharacter)
{
    EXPECT_EQ(PreScanEntryText({0.15f, 1234}), " 1.50000005960464E-0001,1234");
    EXPECT_EQ(PreScanEntryText({230.0f, 0}), " 2.30000000000000E+0002,0");
}

TEST(PreScanFile, EntriesAt0MHzAreLeftOut)
{
    TestSetup setup;
    EutChannels channels{};
    PreScanTable table;
    table[1] = {0.15f, 100};
    table[3] = {0.2f, 200};  // entry 2 is empty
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
    const Case cases[] = {
        {" 1.50000005960464E-0001,1234", 0.15f, 1234},
        {"100,2.5", 100.0f, 2},  // halves to even
        {"100,3.5", 100.0f, 4},
        {"1;2,7", 0.0f, 7},  // a field that does not convert counts as 0
        {"abc", 0.0f, 0},
        {"100,65535", 100.0f, 65535},
    };
    for (const Case& c : cases) {
        PreScanEntry entry = ParsePreScanLine(c.line);
        EXPECT_EQ(entry.frequencyMHz, c.frequencyMHz) << c.line;
        EXPECT_EQ(entry.driveValue, c.drive) << c.line;
    }
    EXPECT_THROW(ParsePreScanLine("100,65536"), std::range_error);
    EXPECT_THROW(ParsePreScanLine("100,-1"), std::range_error);
    EXPECT_THROW(ParsePreScanLine(std::string(300, '1')), std::range_error);
}

}  // namespace
}  // namespace tv82
