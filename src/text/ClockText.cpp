/*
 * Joins the fields of a local time into two display texts, each taking its month from one fixed
 * table and zero-padding its clock digits through the same helper.
 */
#include "text/ClockText.h"

#include <array>

namespace tv82 {

namespace {
constexpr std::array<const char*, 12> MonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

std::string TwoDigits(int value)
{
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

std::string MonthName(int month)
{
    // A month outside 1..12 falls back to January, so the table is not indexed out of bounds; 3
    // gives index 2, March.
    return MonthNames[static_cast<size_t>((month >= 1 && month <= 12) ? month - 1 : 0)];
}
}  // namespace

std::string FormatClockText(const LocalDateTime& time)
{
    return std::to_string(time.day) + " " + MonthName(time.month) + " " + std::to_string(time.year) + " " +
           TwoDigits(time.hour) + ":" + TwoDigits(time.minute);
}

std::string FormatOpeningTime(const LocalDateTime& time)
{
    return TwoDigits(time.hour) + ":" + TwoDigits(time.minute) + " " + std::to_string(time.day) + " " +
           MonthName(time.month).substr(0, 3) + " " + std::to_string(time.year);
}

}  // namespace tv82
