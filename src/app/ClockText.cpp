/*
 * Joins the date and time into one line of text, with day and year as plain numbers and only the
 * hour and minute padded.
 */
#include "app/ClockText.h"

#include <array>

namespace tv82 {

namespace {
constexpr std::array<const char*, 12> MonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// Pads 7 to "07" and leaves 12 alone; a longer number is kept whole, not cut.
std::string TwoDigits(int value)
{
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}
}  // namespace

std::string FormatClockText(const LocalDateTime& time)
{
    // A month outside 1 to 12 is shown as January, which keeps the index below within 0 to 11.
    const int month = (time.month >= 1 && time.month <= 12) ? time.month : 1;
    return std::to_string(time.day) + " " + MonthNames[static_cast<size_t>(month - 1)] + " " +
           std::to_string(time.year) + " " + TwoDigits(time.hour) + ":" + TwoDigits(time.minute);
}

}  // namespace tv82
