/*
 * Turns doubles into fixed-width text and reads numbers back from text lines. The readers pick out
 * a slice of the line and leave the decision on what is a valid number to ParseDecimal and
 * ParseInteger; the Leading pair passes one token, the Whole pair everything after the leading
 * spaces, so trailing text reaches the parser. No state is kept between calls.
 */
#include "storage/FileNumbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "text/NumberText.h"

namespace tv82 {

namespace {

std::string_view SkipBlanks(std::string_view text, const char* blanks)
{
    size_t start = text.find_first_not_of(blanks);
    return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

std::string_view LeadingToken(std::string_view line)
{
    std::string_view rest = SkipBlanks(line, " \t");
    // When the token runs to the end of the line, find_first_of gives npos and substr takes the
    // rest. "  12.5 V" yields "12.5"; a blank line yields an empty token.
    return rest.substr(0, rest.find_first_of(" \t"));
}

std::string RightAligned(std::string text, size_t width)
{
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

}  // namespace

std::string ScientificText(double value)
{
    if (std::isnan(value)) return RightAligned("NaN", ScientificTextWidth);
    if (std::isinf(value)) return RightAligned(value < 0 ? "-Inf" : "Inf", ScientificTextWidth);

    // to_chars gives "d.ddddddddddddddde+xx" (or "-d..."), correctly rounded to 15 digits.
    char buffer[40];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    // The sign is taken from the text, not from value < 0, so negative zero keeps its "-".
    bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    size_t e = text.find('e');
    std::string_view mantissa = text.substr(0, e);
    char exponentSign = text[e + 1];
    std::string_view exponentDigits = text.substr(e + 2);

    std::string out;
    out += negative ? '-' : ' ';
    out += mantissa;
    out += 'E';
    out += exponentSign;
    // A double's exponent comes out with two or three digits, so one or two zeros are added: "00"
    // becomes "0000", "308" becomes "0308".
    out.append(4 - exponentDigits.size(), '0');
    out += exponentDigits;
    return out;
}

std::optional<double> LeadingReal(std::string_view line)
{
    return ParseDecimal(LeadingToken(line));
}

std::optional<int32_t> LeadingInteger(std::string_view line)
{
    return ParseInteger(LeadingToken(line));
}

std::optional<double> WholeReal(std::string_view line)
{
    return ParseDecimal(SkipBlanks(line, " "));
}

std::optional<int32_t> WholeInteger(std::string_view line)
{
    return ParseInteger(SkipBlanks(line, " "));
}

std::optional<int64_t> RoundedWithin(double value, int64_t minimum, int64_t maximum)
{
    if (!std::isfinite(value)) return std::nullopt;
    // The default rounding mode rounds halves to even.
    double rounded = std::nearbyint(value);
    // The range is tested after rounding: with a maximum of 2, 2.5 becomes 2 and passes, while 2.6
    // becomes 3 and is refused.
    if (rounded < static_cast<double>(minimum) || rounded > static_cast<double>(maximum)) return std::nullopt;
    return static_cast<int64_t>(rounded);
}

}  // namespace tv82
