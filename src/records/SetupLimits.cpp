/*
 * Builds the allowed ranges of setup fields and puts a range or a refused value into words. A
 * range carries a flag for each end saying whether the end itself is allowed; contains() and
 * text() read the same flags, so the check and its message agree. The OutOfRangeText functions
 * only word the message and do not test the value themselves.
 */
#include "records/SetupLimits.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "records/TestSetup.h"
#include "records/Ticks.h"

namespace tv82 {

namespace {
constexpr double MinStepPercent = 0.2;
constexpr double MaxStepPercent = 30;
constexpr double LastEutChoice = 2;
constexpr double Unbounded = std::numeric_limits<int32_t>::max();
}  // namespace

bool FieldRange::contains(double value) const
{
    // A NaN fails both comparisons, so it is outside any range.
    const bool aboveLow = lowIncluded ? value >= low : value > low;
    const bool belowHigh = highIncluded ? value <= high : value < high;
    return aboveLow && belowHigh;
}

std::string FieldRange::text() const
{
    // StepPercent(), for example, reads "at least 0.2 and below 30".
    std::string lowText = (lowIncluded ? "at least " : "above ") + ValueText(static_cast<float>(low));
    if (high >= Unbounded) return lowText;
    return lowText + (highIncluded ? " and at most " : " and below ") + ValueText(static_cast<float>(high));
}

std::string ValueText(float value)
{
    char buffer[32];
    // Gives the shortest digits that read back as the same float, whatever the locale, and writes
    // no terminating zero, hence the end pointer below.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string OutOfRangeText(const std::string& what, float value, const FieldRange& range)
{
    return what + " is " + ValueText(value) + ", not " + range.text();
}

std::string OutOfRangeText(const std::string& what, int32_t value, const FieldRange& range)
{
    // Printed as an integer because a float would round large values: 16777217 would show as
    // 16777216.
    return what + " is " + std::to_string(value) + ", not " + range.text();
}

namespace fieldrange {

FieldRange SweepFrequency(const SetupLimits& limits)
{
    // The lowest frequency itself is refused here but allowed by SingleFrequency.
    return {limits.minfrequency, false, MaxFrequencyMHz, true};
}

FieldRange SingleFrequency(const SetupLimits& limits)
{
    return {limits.minfrequency, true, MaxFrequencyMHz, true};
}

FieldRange CustomFrequency(const SetupLimits& limits)
{
    return {limits.minfrequency, false, MaxFrequencyMHz, false};
}

FieldRange StepPercent()
{
    return {MinStepPercent, true, MaxStepPercent, false};
}

FieldRange SweepLevel(const SetupLimits& limits)
{
    return {0, false, limits.maxlevel, false};
}

FieldRange CustomLevel(const SetupLimits& limits)
{
    return {0, true, limits.maxlevel, false};
}

FieldRange SingleLevel(const SetupLimits& limits)
{
    return {0, true, limits.maxlevel, true};
}

FieldRange AutoLevel(const SetupLimits& limits)
{
    return {0, false, limits.maxlevel, true};
}

FieldRange StoredAutoLevel(const SetupLimits& limits)
{
    // Zero is allowed here, unlike in AutoLevel.
    return {0, true, limits.maxlevel, true};
}

// A dwell longer than the dwell timer can count would be cut short without a word.
FieldRange Dwell()
{
    return {0, false, LongestDwellSeconds, true};
}

FieldRange SingleDwell()
{
    return {0, true, LongestDwellSeconds, true};
}

FieldRange EutChoice()
{
    return {0, true, LastEutChoice, true};
}

}  // namespace fieldrange

}  // namespace tv82
