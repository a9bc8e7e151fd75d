// The clock label's text: the local date and time as "d mmmm yyyy hh:nn"
// (5 March 2014 09:07), with English month names whatever the user's locale.
#pragma once

#include <string>

#include "ports/Clock.h"

namespace tv82 {

std::string FormatClockText(const LocalDateTime& time);

}  // namespace tv82
