// Locale-free number text of the program's files: the decimal grammar the readers
// accept, integer text with 0x hexadecimal, and the 15-significant-digit form in
// which the settings file holds its reals.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tv82 {

// The whole text as a decimal real: an optional sign, digits with an optional point
// (at least one digit on either side), an optional exponent (E or e, optional sign,
// digits). No blanks, nothing after. Values beyond the double range do not parse.
std::optional<double> ParseDecimal(std::string_view text);

// The whole text as a 32-bit integer: an optional sign, then decimal digits or 0x/0X
// with up to eight hexadecimal digits (a 32-bit pattern, so 0xFFFFFFFF is -1).
std::optional<int32_t> ParseInteger(std::string_view text);

// A double as the settings file writes reals: general form, at most 15 significant
// digits, "." as the decimal point (5 gives 5; 0.1f widened gives 0.100000001490116).
std::string RealText15(double value);

std::string IntegerText(int64_t value);

// The value held in single precision; nullopt when it lies outside the float range.
std::optional<float> ToSingle(double value);

}  // namespace tv82
