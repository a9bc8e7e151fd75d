// The clock label's text: the local date and time as "d mmmm yyyy hh:nn"
// (5 March 2014 09:07), with English month names whatever the user's locale.
#pragma once

#include <string>

#include "ports/Clock.h"

namespace tv82 {

std::string FormatClockText(const LocalDateTime& time);

// The information window's time of opening: "hh:mm d mmm yyyy" (09:07 5 Mar 2014).
std::string FormatOpeningTime(const LocalDateTime& time);

}  // namespace tv82
