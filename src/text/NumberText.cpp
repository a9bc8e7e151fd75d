/*
 * Converts between text and numbers with from_chars and to_chars, so the user's locale plays no
 * part. The two parsers check the whole text against their own grammar and give nullopt at the
 * first departure from it, with no partial result. The writers fill a stack buffer and copy the
 * used part into a string. Nothing is shared between calls.
 */
#include "text/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace tv82 {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Length of the run of decimal digits at the start of text.
size_t DigitRun(std::string_view text)
{
    size_t n = 0;
    while (n < text.size() && IsDigit(text[n])) ++n;
    return n;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text)
{
    std::string_view rest = text;
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // Kept from just after the sign, because the checks below consume rest while the conversion
    // needs all the digits again.
    const std::string_view unsignedText = rest;

    size_t whole = DigitRun(rest);
    rest.remove_prefix(whole);
    size_t fraction = 0;
    if (!rest.empty() && rest.front() == '.') {
        rest.remove_prefix(1);
        fraction = DigitRun(rest);
        rest.remove_prefix(fraction);
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." and a lone sign do
    // not.
    if (whole + fraction == 0) return std::nullopt;
    if (!rest.empty() && (rest.front() == 'e' || rest.front() == 'E')) {
        rest.remove_prefix(1);
        if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) rest.remove_prefix(1);
        size_t exponent = DigitRun(rest);
        if (exponent == 0) return std::nullopt;
        rest.remove_prefix(exponent);
    }
    if (!rest.empty()) return std::nullopt;

    // from_chars takes no sign of its own beyond "-"; the grammar has been checked above.
    double value = 0;
    const char* first = unsignedText.data();
    const char* last = first + unsignedText.size();
    auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    // The grammar check has already kept out "inf" and "nan", which from_chars would accept. What
    // can still fail here is the range, as with "1e400".
    if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

std::optional<int32_t> ParseInteger(std::string_view text)
{
    std::string_view rest = text;
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // A bare "0x" is too short for this branch and fails below as a decimal, since x is no digit.
    if (rest.size() > 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        rest.remove_prefix(2);
        // Eight digits fill the 32 bits exactly; a ninth would push the first one out of the
        // pattern.
        if (rest.empty() || rest.size() > 8) return std::nullopt;
        uint32_t pattern = 0;
        for (char c : rest) {
            int digit = HexValue(c);
            if (digit < 0) return std::nullopt;
            pattern = pattern * 16 + static_cast<uint32_t>(digit);
        }
        // Negating in unsigned arithmetic wraps instead of overflowing: "-0x1" becomes 0xFFFFFFFF,
        // read as -1, and "-0x80000000" keeps its pattern.
        uint32_t signedPattern = negative ? 0u - pattern : pattern;
        return static_cast<int32_t>(signedPattern);
    }
    if (rest.empty() || DigitRun(rest) != rest.size()) return std::nullopt;
    int64_t value = 0;
    for (char c : rest) {
        value = value * 10 + (c - '0');
        // One above the largest int32 is let through because the sign is not applied yet:
        // "-2147483648" needs it. Leaving inside the loop also keeps a very long run of digits
        // from overflowing the 64-bit value.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    // Turns away 2147483648 without a minus sign, which the loop let pass.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::string RealText15(double value)
{
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

std::string IntegerText(int64_t value)
{
    // A 64-bit integer needs at most 20 characters, sign included.
    char buffer[24];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

std::optional<float> ToSingle(double value)
{
    // The range is compared in double before the cast, since converting a double beyond the float
    // range is undefined. NaN and the infinities give nullopt too.
    if (!std::isfinite(value) || std::fabs(value) > double{std::numeric_limits<float>::max()})
        return std::nullopt;
    return static_cast<float>(value);
}

}  // namespace tv82
