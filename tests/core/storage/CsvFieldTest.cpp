#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/CsvField.h"

namespace tv82 {
namespace {

TEST(CsvField, FieldsOfALine)
{
    struct Case {
        std::string line;
        int n;
        float value;
    };
    const Case cases[] = {
        {" 12.5,3", 1, 12.5f},
        {" 12.5,3", 2, 3.0f},
        {" 12.5,3", 3, 0.0f},  // beyond the end of the line
        {"1;2,3", 1, 0.0f},    // only "," separates; "1;2" does not convert
        {"1;2,3", 2, 3.0f},
        {"  7,", 1, 7.0f},  // five characters with the comma: blanks stay, still a number
        {"5 ,6", 1, 0.0f},  // a trailing blank spoils the number
        {"5 ,6", 2, 6.0f},
        {"1.50000005960464E-0001", 1, 0.15f},
        {"-2.5e1,+3", 1, -25.0f},
        {"-2.5e1,+3", 2, 3.0f},
        {"1,,3", 2, 0.0f},
        {"1,,3", 3, 3.0f},
        {"abc,4", 1, 0.0f},
        {"1e39", 1, 0.0f},  // beyond single precision
        {"", 1, 0.0f},
        {"8,9", 0, 0.0f},
        {"1,2,3,4,5,6,7", 7, 7.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvField(c.line, c.n), c.value) << '"' << c.line << "\" field " << c.n;
}

TEST(CsvField, LeadingBlanksGoOnlyFromLinesLongerThanFiveCharacters)
{
    EXPECT_EQ(SplitCsvLine("  Name,ABC"), (std::vector<std::string>{"Name", "ABC"}));
    EXPECT_EQ(SplitCsvLine("  7,"), (std::vector<std::string>{"  7", ""}));
    EXPECT_EQ(SplitCsvLine("A,B"), (std::vector<std::string>{"A", "B"}));
}

TEST(CsvField, LinesBeyondTheLimitAreRefused)
{
    // The limit counts the comma the reader appends.
    std::string longest(CsvLineLimit - 1, '1');
    EXPECT_EQ(CsvField(longest, 2), 0.0f);
    EXPECT_THROW(CsvField(longest + "1", 1), CsvLineTooLong);
    // Leading blanks are removed before the length is checked.
    EXPECT_NO_THROW(CsvField(std::string(20, ' ') + longest, 1));
}

}  // namespace
}  // namespace tv82
