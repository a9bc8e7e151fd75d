// Number text of the results, setup and pre-scan files: the 23-character scientific
// form they write reals in, and the two ways their lines are read back — a number at
// the start of a line (the rest skipped) and a whole line as a number. Locale-free.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tv82 {

inline constexpr std::size_t ScientificTextWidth = 23;

// A blank or "-", one digit, ".", 14 digits, "E", the exponent's sign and four digits:
// 5 gives " 5.00000000000000E+0000". Values that are not finite give "Inf", "-Inf" or
// "NaN" right-aligned in the same width (no reader takes them back).
std::string ScientificText(double value);

// The number at the start of a line: blanks and tabs skipped, then the text up to the
// next blank, tab or the end of the line must be a decimal real (an integer for
// LeadingInteger); whatever follows is ignored. nullopt when there is no such number.
std::optional<double> LeadingReal(std::string_view line);
std::optional<int32_t> LeadingInteger(std::string_view line);

// The whole line as a number, leading blanks allowed, nothing after it.
std::optional<double> WholeReal(std::string_view line);
std::optional<int32_t> WholeInteger(std::string_view line);

// The nearest whole number, halves to even; nullopt when it lies outside
// minimum..maximum (or the value is not finite).
std::optional<int64_t> RoundedWithin(double value, int64_t minimum, int64_t maximum);

}  // namespace tv82
