// The ranges the fields of the setup accept. The setup panel checks what the operator
// types against them, and the readers of setup blocks and of the settings file check
// what a file holds against the same ranges, so a file can never put into force a
// value the panel would refuse.
#pragma once

#include <cstdint>
#include <string>

namespace tv82 {

// What the ranges depend on: the lowest test frequency of the instrument found (MHz)
// and the highest stress level (V).
struct SetupLimits {
    float minfrequency;
    float maxlevel;
};

struct FieldRange {
    double low;
    bool lowIncluded;
    double high;
    bool highIncluded;

    bool contains(double value) const;
    // "above 0.09 and at most 500", "at least 0 and below 20"
    std::string text() const;
};

namespace fieldrange {
// Standard start and finish.
FieldRange SweepFrequency(const SetupLimits& limits);
// The single frequency.
FieldRange SingleFrequency(const SetupLimits& limits);
// A frequency of the custom table (an empty entry holds 0 instead).
FieldRange CustomFrequency(const SetupLimits& limits);
// The standard and custom step, percent.
FieldRange StepPercent();
// The standard and custom stress level.
FieldRange SweepLevel(const SetupLimits& limits);
// A level of the custom table.
FieldRange CustomLevel(const SetupLimits& limits);
// The single level: 0 stands for a level the instrument is not calibrated at.
FieldRange SingleLevel(const SetupLimits& limits);
// The auto-increase start and end levels as typed.
FieldRange AutoLevel(const SetupLimits& limits);
// The auto-increase levels as a file may hold them: also 0, the start level a fresh
// settings file gives.
FieldRange StoredAutoLevel(const SetupLimits& limits);
// The standard and custom dwell, seconds.
FieldRange Dwell();
// The auto-increase dwell, seconds.
FieldRange SingleDwell();
// The "EUT Status" and "EUT Prompt" choices.
FieldRange EutChoice();
}  // namespace fieldrange

// A value as a message shows it: the shortest text that reads back as the same 32-bit real.
std::string ValueText(float value);

// "the single frequency is 510, not at least 0.09 and at most 500"
std::string OutOfRangeText(const std::string& what, float value, const FieldRange& range);
std::string OutOfRangeText(const std::string& what, int32_t value, const FieldRange& range);

}  // namespace tv82
