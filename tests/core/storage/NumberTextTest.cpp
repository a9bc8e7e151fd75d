#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>
#include <random>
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

// Short decimals take a quicker way than long ones or those with an exponent: both give
// the correctly rounded value, bit for bit.
TEST(NumberText, EveryDecimalReadsAsTheGeneralConversionReadsIt)
{
    std::mt19937 random(26);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> length(1, 20);
    for (int i = 0; i < 200000; ++i) {
        std::string digits;
        for (int n = length(random); n > 0; --n) digits += static_cast<char>('0' + digit(random));
        std::string text = digits;
        const auto point = static_cast<size_t>(random() % (digits.size() + 2));
        if (point <= digits.size()) text.insert(point, ".");
        if (text == ".") continue;
        if (i % 3 == 0) text.insert(0, "-");
        if (i % 7 == 0) text += "e-" + std::to_string(random() % 30);

        double expected = 0;
        const char* first = text.data() + (text[0] == '-' ? 1 : 0);
        std::from_chars(first, text.data() + text.size(), expected);
        if (text[0] == '-') expected = -expected;
        const std::optional<double> read = ParseDecimal(text);
        ASSERT_TRUE(read) << text;
        ASSERT_EQ(std::bit_cast<uint64_t>(*read), std::bit_cast<uint64_t>(expected)) << text;
    }
}

TEST(NumberText, IntegerGrammarWithHexadecimal)
{
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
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
