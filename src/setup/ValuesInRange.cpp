/*
 * Gathers a message for each setup value that lies outside its field's range, looking just at the
 * values the current test mode uses. One RangeCheck goes through the mode's values in turn and
 * keeps the messages in that order, so the caller gets the full list rather than the first
 * failure. The setup itself is not changed.
 */
#include "setup/ValuesInRange.h"

namespace tv82 {

namespace {

class RangeCheck {
public:
    void operator()(const std::string& what, float value, const FieldRange& range)
    {
        if (!range.contains(value)) outside.push_back(OutOfRangeText(what, value, range));
    }
    // The dwell times take this overload, so they reach OutOfRangeText as integers and not as
    // converted floats.
    void operator()(const std::string& what, int32_t value, const FieldRange& range)
    {
        if (!range.contains(value)) outside.push_back(OutOfRangeText(what, value, range));
    }

    std::vector<std::string> outside;
};

}  // namespace

std::vector<std::string> ValuesOutsideTheirRanges(const TestSetup& t, const SetupLimits& limits)
{
    RangeCheck check;
    switch (t.testmode) {
        case testmode::Standard:
            check("the start frequency", t.startfreq, fieldrange::SweepFrequency(limits));
            check("the finish frequency", t.endfreq, fieldrange::SweepFrequency(limits));
            check("the step", t.stepsize, fieldrange::StepPercent());
            check("the stress level", t.setpoint, fieldrange::SweepLevel(limits));
            check("the dwell time", t.stddwelltime, fieldrange::Dwell());
            break;
        case testmode::Single:
            check("the single frequency", t.Currentfreq, fieldrange::SingleFrequency(limits));
            // With auto increase on, the single level is not tested, since ValidateSingle sets it
            // from the start level; with it off, the start, end and step levels may hold anything
            // without being reported.
            if (t.autoincrease) {
                check("the start level", t.startlevel, fieldrange::AutoLevel(limits));
                check("the end level", t.endlevel, fieldrange::AutoLevel(limits));
                check("the level step", t.steplevel, fieldrange::StoredAutoLevel(limits));
                check("the single dwell time", t.singledwelltime, fieldrange::SingleDwell());
            } else {
                check("the single level", t.singlelevel, fieldrange::SingleLevel(limits));
            }
            break;
        case testmode::Custom:
            check("the custom step", t.customstepsize, fieldrange::StepPercent());
            check("the custom dwell time", t.customdwelltime, fieldrange::Dwell());
            // The custom mode shares setpoint with the standard one, so it is held to the same
            // SweepLevel range.
            check("the stress level", t.setpoint, fieldrange::SweepLevel(limits));
            for (int n = 1; n <= CustomEntries; ++n) {
                const CustomPoint& entry = t.customtable[static_cast<size_t>(n)];
                if (entry.frequency == 0) continue;  // an empty entry
                const std::string name = "custom entry " + std::to_string(n);
                check("the frequency of " + name, entry.frequency, fieldrange::CustomFrequency(limits));
                check("the level of " + name, entry.level, fieldrange::CustomLevel(limits));
            }
            break;
        default:
            break;
    }
    return check.outside;
}

}  // namespace tv82
