#include "text/FixedPointText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace tv82 {

namespace {

constexpr std::array<uint64_t, 4> PowersOfTen{1, 10, 100, 1000};
constexpr int MantissaBits = 53;

// The magnitude times 10^decimals, rounded to an integer halves to even, worked out
// exactly: a double is mantissa × 2^exponent, so the scaled value is an integer shifted
// right, and the bits shifted out decide the rounding. This is how the general
// formatter rounds too, at a fraction of its cost; results files write tens of
// thousands of numbers. Empty where it does not apply (huge values, many decimals).
std::optional<uint64_t> ScaledRounded(double magnitude, int decimals)
{
    if (decimals < 0 || decimals >= static_cast<int>(PowersOfTen.size())) return std::nullopt;
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);  // magnitude = fraction × 2^exponent
    const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, MantissaBits));
    exponent -= MantissaBits;
    if (exponent > 0) return std::nullopt;
    // Below 2^53 × 1000, so no overflow.
    const uint64_t scaled = mantissa * PowersOfTen[static_cast<size_t>(decimals)];
    const int shift = -exponent;
    if (shift == 0) return scaled;
    if (shift >= 64) return 0;  // below half a unit of the last place
    const uint64_t whole = scaled >> shift;
    const uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
    const uint64_t half = uint64_t{1} << (shift - 1);
    return rest > half || (rest == half && (whole & 1) != 0) ? whole + 1 : whole;
}

void AppendExactFixed(std::string& out, bool negative, uint64_t scaled, int decimals)
{
    const uint64_t unit = PowersOfTen[static_cast<size_t>(decimals)];
    // Sign, 20 digits, the point and the decimals.
    char buffer[32];
    char* end = buffer;
    if (negative) *end++ = '-';
    end = std::to_chars(end, buffer + sizeof buffer, scaled / unit).ptr;
    if (decimals > 0) {
        *end++ = '.';
        uint64_t fraction = scaled % unit;
        for (int place = decimals - 1; place >= 0; --place) {
            end[place] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        end += decimals;
    }
    out.append(buffer, end);
}

void AppendGeneralFixed(std::string& out, double value, int decimals)
{
    // Room for the largest double in fixed form and the decimals asked for.
    char buffer[400 + 64];
    const int places = decimals < 0 ? 0 : (decimals > 64 ? 64 : decimals);
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places);
    out.append(buffer, result.ptr);
}

}  // namespace

void AppendFixedPointText(std::string& out, double value, int width, int decimals)
{
    if (value == 0) value = 0;  // no "-0.0"; nor below for what rounds to zero
    const size_t start = out.size();
    if (std::isnan(value)) {
        out += "NAN";
    } else if (std::isinf(value)) {
        out += value < 0 ? "-INF" : "INF";
    } else if (auto scaled = ScaledRounded(std::fabs(value), decimals)) {
        AppendExactFixed(out, value < 0 && *scaled != 0, *scaled, decimals);
    } else {
        AppendGeneralFixed(out, value, decimals);
        // A value that rounds to zero has no sign either: "-0.00" would read back as 0
        // and then be written "0.00".
        if (out[start] == '-' && out.find_first_not_of("0.", start + 1) == std::string::npos)
            out.erase(start, 1);
    }
    const size_t length = out.size() - start;
    if (static_cast<int>(length) < width) out.insert(start, static_cast<size_t>(width) - length, ' ');
}

std::string FixedPointText(double value, int width, int decimals)
{
    std::string text;
    AppendFixedPointText(text, value, width, decimals);
    return text;
}

}  // namespace tv82
