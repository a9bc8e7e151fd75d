/*
 * Checks how numbers become file text and how text becomes numbers again, as tables of inputs and
 * exact results. The reading side comes in two strictnesses: one takes the number at the head of a
 * line, the other insists that nothing follows it. Failure to convert shows as an empty optional,
 * not as an exception or a zero.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "storage/FileNumbers.h"

namespace tv82 {
namespace {

TEST(FileNumbers, ScientificFormIsTwentyThreeCharacters)
{
    struct Case {
        double value;
        const char* text;
    };
    // The width stays at 23 because a positive number gets a blank where the minus would stand:
    // sign, digit, point, 14 decimals, E, exponent sign, four exponent digits.
    const Case cases[] = {
        {5.0, " 5.00000000000000E+0000"},
        {double{0.15f}, " 1.50000005960464E-0001"},  // the single-precision value, widened
        {0.0, " 0.00000000000000E+0000"},
        {-2.5e-10, "-2.50000000000000E-0010"},
        {123456.789, " 1.23456789000000E+0005"},
        {1e300, " 1.00000000000000E+0300"},
        {9.999999999999999, " 1.00000000000000E+0001"},  // rounding carries into the exponent
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScientificText(c.value), c.text);
        EXPECT_EQ(ScientificText(c.value).size(), ScientificTextWidth);
    }
}

TEST(FileNumbers, LeadingNumberSkipsWhatFollows)
{
    EXPECT_EQ(LeadingReal("  12.500"), 12.5);
    EXPECT_EQ(LeadingReal("\t12.5 MHz"), 12.5);
    // The text holds 15 significant digits, so this equals the written decimal and not the widened
    // 0.15f exactly.
    EXPECT_EQ(LeadingReal(" 1.50000005960464E-0001"), 0.15000000596046400);
    EXPECT_EQ(LeadingReal("12.5MHz"), std::nullopt);
    EXPECT_EQ(LeadingReal("   "), std::nullopt);
    EXPECT_EQ(LeadingInteger("300 s"), 300);
    EXPECT_EQ(LeadingInteger("3.0"), std::nullopt);
}

TEST(FileNumbers, WholeLineNumberTakesNothingAfterIt)
{
    EXPECT_EQ(WholeInteger("  300"), 300);
    EXPECT_EQ(WholeInteger("300 s"), std::nullopt);
    EXPECT_EQ(WholeInteger(""), std::nullopt);
    EXPECT_EQ(WholeReal(" 2.5E+0000"), 2.5);
    EXPECT_EQ(WholeReal("2.5 "), std::nullopt);
}

TEST(FileNumbers, RoundingHalvesToEven)
{
    EXPECT_EQ(RoundedWithin(2.5, 0, 10), 2);
    EXPECT_EQ(RoundedWithin(3.5, 0, 10), 4);
    // The range applies after rounding: -0.4 becomes 0 and passes, while 65535.5 goes to the even
    // 65536 and fails.
    EXPECT_EQ(RoundedWithin(-0.4, 0, 10), 0);
    EXPECT_EQ(RoundedWithin(65535.4, 0, 65535), 65535);
    EXPECT_EQ(RoundedWithin(65535.5, 0, 65535), std::nullopt);
    EXPECT_EQ(RoundedWithin(-0.6, 0, 65535), std::nullopt);
}

}  // namespace
}  // namespace tv82
