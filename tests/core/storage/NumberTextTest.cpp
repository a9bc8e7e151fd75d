/*
 * Pins down the text form of numbers: RealText15 writes a real, and ParseDecimal and ParseInteger
 * read text back or return nothing. The writer and the decimal reader must fit together so that a
 * float written and read again is the same float. The two grammars are fixed by tables of accepted
 * and refused texts, in which a text counts only if all of it is a number.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "text/NumberText.h"

namespace tv82 {
namespace {

TEST(NumberText, RealsAreWrittenWithFifteenSignificantDigits)
{
    struct Case {
        double value;
        const char* text;
    };
    // Widening a float to double shows the digits it really holds: 0.1f is 0.10000000149011612 as
    // a double, and 15 digits of that give 0.100000001490116. Trailing zeros are dropped, so 100.0
    // is just "100".
    const Case cases[] = {
        {5.0, "5"},
        {2.0, "2"},
        {0.0, "0"},
        {100.0, "100"},
        {-2.5, "-2.5"},
        {double{0.1f}, "0.100000001490116"},
        {double{0.15f}, "0.150000005960464"},
        {double{123.456f}, "123.456001281738"},
        {double{29.97f}, "29.9699993133545"},
        {1e20, "1e+20"},
        {double{1e-5f}, "9.99999974737875e-06"},
        {double{3.4e38f}, "3.39999995214436e+38"},
    };
    for (const Case& c : cases) EXPECT_EQ(RealText15(c.value), c.text) << c.value;
}

TEST(NumberText, SinglePrecisionValuesSurviveTheirText)
{
    // Nine significant digits identify any float, so 15 are enough for the narrowing cast to land
    // on the same value, even for 1/3.
    for (float value : {0.1f, 0.15f, 29.97f, 123.456f, -0.003f, 1e-5f, 3.4e38f, 65535.0f, 1.0f / 3.0f}) {
        std::optional<double> read = ParseDecimal(RealText15(value));
        ASSERT_TRUE(read) << value;
        EXPECT_EQ(static_cast<float>(*read), value);
    }
}

TEST(NumberText, DecimalGrammar)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // A digit is needed on at least one side of the point, and an exponent needs digits of its
    // own. Blanks are not skipped, and 1e400 is refused because it exceeds the range of a double.
    const Case cases[] = {
        {"12.5", 12.5},
        {"-0.5", -0.5},
        {"+2", 2.0},
        {"5.", 5.0},
        {".5", 0.5},
        {"1e3", 1000.0},
        {"1E-2", 0.01},
        {"2e+1", 20.0},
        {"", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"e5", std::nullopt},
        {"1e", std::nullopt},
        {"1 ", std::nullopt},
        {" 1", std::nullopt},
        {"1,5", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1e400", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, IntegerGrammarWithHexadecimal)
{
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    // Hexadecimal is read as a 32-bit pattern, so 0xFFFFFFFF is -1, and nine digits no longer fit.
    // Decimal text must lie in the signed range, which is why 2147483648 is refused.
    const Case cases[] = {
        {"12", 12},
        {"-3", -3},
        {"+7", 7},
        {"0x1F", 31},
        {"0XfF", 255},
        {"0xFFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"99999999999", std::nullopt},
        {"0x123456789", std::nullopt},
        {"0x", std::nullopt},
        {"12abc", std::nullopt},
        {"1.0", std::nullopt},
        {"", std::nullopt},
        {" 1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseInteger(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace tv82
