/*
 * Turns entry field text into numbers, and frequencies and durations into display text. Reading
 * first drops characters that cannot belong to a plain number, then requires the remainder to
 * parse completely; ParseNumber adds the operator's warning and a zero when that fails. The
 * frequency texts choose unit and decimals by size and leave the rounding to FixedPointText.
 */
#include "text/SetupText.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "text/Windows1252.h"

namespace tv82 {

std::optional<float> ReadFieldNumber(std::string_view text)
{
    std::string kept;
    // Dropped characters close up the text: "12.5 MHz" reads as 12.5, but "1e3" becomes "13" and
    // "1,5" becomes "15".
    for (char c : text)
        if (c == '-' || c == '.' || (c >= '0' && c <= '9')) kept += c;
    if (kept.empty()) return std::nullopt;

    double value = 0;
    const char* end = kept.data() + kept.size();
    auto [ptr, ec] = std::from_chars(kept.data(), end, value, std::chars_format::fixed);
    // A misplaced sign or second point survives the filter and stops the conversion early: "1-2"
    // ends at the minus and is refused.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    // A value beyond the single-precision range cannot be held by any field.
    if (std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(value);
}

std::string InvalidStringWarning(std::string_view text)
{
    return "Invalid String : \"" + Windows1252ToUtf8(text) + "\"";
}

float ParseNumber(std::string_view text, Operator& operatorBox)
{
    if (auto value = ReadFieldNumber(text)) return *value;
    operatorBox.warning(InvalidStringWarning(text));
    return 0;
}

std::string FormatFrequency(float valueMHz, bool fine)
{
    if (valueMHz == 0) return " ";
    // The signed value is compared, so negative frequencies take the decimals of those below 1
    // MHz. With fine off, 0.5 gives "0.50" and 50 gives "50.0", both padded to six characters.
    int decimals = valueMHz < 1 ? (fine ? 4 : 2) : (fine ? 3 : 1);
    return FixedPointText(valueMHz, 6, decimals);
}

namespace {
std::string Trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
}  // namespace

std::string FrequencyText(float valueMHz)
{
    if (valueMHz == 0) return "0.0 MHz";
    if (valueMHz >= 1) return Trimmed(FormatFrequency(valueMHz, false) + " MHz");
    float kHz = valueMHz * 1000.0f;
    // From 150 kHz up whole numbers are shown: 0.5 MHz gives "500 kHz", while 0.1 MHz gives "100.0
    // kHz".
    return Trimmed(FixedPointText(kHz, 0, kHz >= 150 ? 0 : 1) + " kHz");
}

namespace {
std::string TwoDigits(int32_t value)
{
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}
}  // namespace

std::string FormatDuration(int32_t seconds)
{
    if (seconds < 0) seconds = 0;
    int32_t hours = seconds / 3600;
    // Hours appear only when there are some: 59 gives "00:59", and 3661 gives "01:01:01".
    std::string text = hours != 0 ? TwoDigits(hours) + ":" : std::string();
    return text + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

}  // namespace tv82
