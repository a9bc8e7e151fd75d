// The last check of a setup before a run: every value the run of its test mode goes by
// lies in its field's range. A file may hold a value the panel refuses (saved from
// another instrument, or reached with the single-frequency step buttons); it is loaded
// as it stands, and this check keeps it from the instrument.
#pragma once

#include <string>
#include <vector>

#include "records/SetupLimits.h"
#include "records/TestSetup.h"

namespace tv82 {

// The values of the setup's test mode outside their ranges, each as OutOfRangeText
// names it ("the level of custom entry 3 is 21, not at least 0 and below 20"); empty
// when all lie within (and for a test mode there is none of).
std::vector<std::string> ValuesOutsideTheirRanges(const TestSetup& setup, const SetupLimits& limits);

}  // namespace tv82
