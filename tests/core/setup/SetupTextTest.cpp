/*
 * Pins down the text helpers behind the setup fields: reading a number out of typed text,
 * fixed-point formatting, and the display of frequencies and durations. The tables compare
 * complete strings, padding included. The last test has no table of expected texts: it holds
 * FixedPointText against std::to_chars over chosen and generated values.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "text/FixedPointText.h"
#include "text/SetupText.h"

namespace tv82 {
namespace {

// An empty value means that no number could be read, which differs from the 0 that the text "0"
// gives.
struct NumberCase {
    std::string text;
    std::optional<float> value;
};

TEST(SetupText, FieldNumbersKeepOnlySignPointAndDigits)
{
    // Other characters are dropped before parsing, so "1E3" reads as 13 and "1,5" as 15. Signs and
    // points survive the filter, which is why misplaced ones as in "1-2" or "1.2.3" make the text
    // unreadable.
    const NumberCase cases[] = {
        {"12", 12.0f},
        {"12 MHz", 12.0f},
        {"500 kHz", 500.0f},
        {"  7.5 ", 7.5f},
        {"+5", 5.0f},
        {"1E3", 13.0f},
        {"1,5", 15.0f},
        {"-2.5", -2.5f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"0.1", 0.1f},
        {"0", 0.0f},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1-2", std::nullopt},
        {"--1", std::nullopt},
        {std::string(60, '9'), std::nullopt},  // beyond a 32-bit real
    };
    for (const auto& c : cases) EXPECT_EQ(ReadFieldNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(SetupText, InvalidStringWarningQuotesTheUnfilteredText)
{
    EXPECT_EQ(InvalidStringWarning("abc"), "Invalid String : \"abc\"");
    EXPECT_EQ(InvalidStringWarning(""), "Invalid String : \"\"");
}

TEST(SetupText, FixedTextPadsToWidth)
{
    // The arguments are value, minimum width and decimals. The width pads but does not cut: 123.25
    // at width 1 with three decimals still gives seven characters.
    EXPECT_EQ(FixedPointText(5.0, 1, 1), "5.0");
    EXPECT_EQ(FixedPointText(0.1f, 5, 2), " 0.10");
    EXPECT_EQ(FixedPointText(12.5, 5, 2), "12.50");
    EXPECT_EQ(FixedPointText(123.25, 1, 3), "123.250");
    EXPECT_EQ(FixedPointText(-0.0, 1, 1), "0.0");
    EXPECT_EQ(FixedPointText(-0.001, 6, 2), "  0.00");  // what rounds to zero has no sign
    // Only the start is compared, as the full text has hundreds of digits.
    EXPECT_EQ(FixedPointText(-1e300, 1, 0).substr(0, 2), "-1");
    EXPECT_EQ(FixedPointText(3, 1, 0), "3");
}

TEST(SetupText, FormatFrequency)
{
    struct Case {
        float valueMHz;
        bool fine;
        const char* text;
    };
    // Zero shows as a single blank. The number of decimals follows the value before rounding:
    // 0.999 is below 1, gets two decimals and prints "  1.00", while 1.0 prints "   1.0". Negative
    // values also fall below 1.
    const Case cases[] = {
        {0.0f, false, " "},         {0.0f, true, " "},           {50.0f, false, "  50.0"},
        {0.15f, false, "  0.15"},   {0.15f, true, "0.1500"},     {50.0f, true, "50.000"},
        {1000.0f, false, "1000.0"}, {123.456f, true, "123.456"}, {0.999f, false, "  1.00"},
        {1.0f, false, "   1.0"},    {-5.0f, false, " -5.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFrequency(c.valueMHz, c.fine), c.text) << c.valueMHz;
}

TEST(SetupText, FrequencyTextCarriesItsUnit)
{
    struct Case {
        float valueMHz;
        const char* text;
    };
    // Values below 1 MHz are multiplied by 1000 and shown in kHz, except zero. A decimal is
    // printed below 0.15 MHz and dropped from there on, so 0.149 gives "149.0 kHz" and 0.15 gives
    // "150 kHz".
    const Case cases[] = {
        {0.0f, "0.0 MHz"}, {50.0f, "50.0 MHz"}, {1000.0f, "1000.0 MHz"}, {1.0f, "1.0 MHz"},
        {0.5f, "500 kHz"}, {0.1f, "100.0 kHz"}, {0.15f, "150 kHz"},      {0.149f, "149.0 kHz"},
    };
    for (const auto& c : cases) EXPECT_EQ(FrequencyText(c.valueMHz), c.text) << c.valueMHz;
}

TEST(SetupText, FormatDuration)
{
    struct Case {
        int32_t seconds;
        const char* text;
    };
    // 3725 seconds are 3600 plus 2 times 60 plus 5, hence "01:02:05". The hours appear from 3600
    // on and may grow to three digits; a negative duration counts as zero.
    const Case cases[] = {
        {0, "00:00"},       {59, "00:59"},      {75, "01:15"},         {235, "03:55"}, {3599, "59:59"},
        {3600, "01:00:00"}, {3725, "01:02:05"}, {360000, "100:00:00"}, {-5, "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDuration(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace tv82

// Fixed-point text has a fast exact path for a few decimals; it must round exactly as the
// general formatter does, halves to even on the binary value, for floats and doubles alike.
TEST(SetupText, FixedTextRoundsAsTheGeneralFormatter)
{
    // The general formatter's text, but no sign on what rounds to zero.
    auto general = [](double value, int decimals) {
        // In fixed notation 1e300 takes 301 digits before the point, so a small buffer would make
        // the conversion fail.
        char buffer[512];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
        std::string text(buffer, result.ptr);
        if (text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
        return text;
    };
    // 0.5, 1.5 and 2.5 are exact ties and round to 0, 2 and 2. 2.675 is no tie, since its binary
    // value lies just below, so two decimals give 2.67. 4503599627370495.5 is the largest double
    // below 2 to the power 52.
    std::vector<double> values = {0.5,    1.5,     2.5,      0.125,  0.0625,   2.675,   1.005,
                                  0.0005, 0.00049, 99.995,   -0.001, -2.5,     1e-20,   4503599627370495.5,
                                  9e15,   1e300,   -123.4565, 0.15f,  0.1515f, 80.0f,   1.0e10f};
    // The fixed seed and the wrap-around of unsigned arithmetic give the same values on every run,
    // so a failure can be repeated.
    uint64_t state = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        // The shift leaves 53 bits, which a double holds exactly. Scaling down by 0 to 63 binary
        // places then spreads the values from large whole numbers to small fractions.
        const double magnitude = std::ldexp(static_cast<double>(state >> 11), -static_cast<int>(state % 64));
        values.push_back((state & 1) ? magnitude : -magnitude);
        values.push_back(static_cast<float>(magnitude / 1024));
    }
    for (double value : values)
        for (int decimals = 0; decimals <= 3; ++decimals) {
            // Width 0 asks for no padding, to match the general text. ASSERT ends the test at the
            // first mismatch.
            ASSERT_EQ(tv82::FixedPointText(value, 0, decimals), general(value, decimals)) << value << " to " << decimals;
        }
}
