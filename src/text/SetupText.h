// Number and duration texts of the setup panel and the monitor: the lenient number
// reader of the entry fields, fixed-decimal field texts, frequency texts with their
// units, and the hours:minutes:seconds form of durations. Locale-free throughout.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ports/Operator.h"
#include "text/FixedPointText.h"

namespace tv82 {

// Keeps only "-", "." and the digits of the text, in order, and reads what is left as a
// decimal number (optional "-", digits, optional point and fraction). Empty when that
// fails, or when the number does not fit a 32-bit real; otherwise the value rounded
// to single precision.
std::optional<float> ReadFieldNumber(std::string_view text);

// The warning shown for field text that holds no number.
std::string InvalidStringWarning(std::string_view text);

// Field text as a number; unreadable text shows "Invalid String : ..." and gives 0.
float ParseNumber(std::string_view text, Operator& operatorBox);

// A frequency for a field: " " for 0, else at least 6 characters; below 1 MHz with 4
// (fine) or 2 decimals, from 1 MHz up with 3 (fine) or 1.
std::string FormatFrequency(float valueMHz, bool fine);

// A frequency with its unit, trimmed: "0.0 MHz", "50.0 MHz", "500 kHz", "100.0 kHz".
std::string FrequencyText(float valueMHz);

// "mm:ss", or "hh:mm:ss" from one hour up (hours take more digits as needed).
// Negative durations show as 00:00.
std::string FormatDuration(int32_t seconds);

}  // namespace tv82
