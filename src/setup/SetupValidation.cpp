// The field checks of the three test modes and the reading of the custom grid.
#include <array>
#include <cmath>
#include <cstdint>

#include "calibration/CalibrationConversions.h"
#include "records/SetupLimits.h"
#include "setup/SetupPanel.h"
#include "text/SetupText.h"

namespace tv82 {

namespace {
constexpr int32_t SingleDwellWhenManual = 5;
}  // namespace

SetupLimits SetupPanel::limits() const
{
    return limits_;
}

void SetupPanel::ValidateCurrentMode()
{
    switch (setup_.testmode) {
        case testmode::Standard:
            ValidateStandard();
            break;
        case testmode::Single:
            ValidateSingle();
            break;
        case testmode::Custom:
            ValidateCustom();
            break;
        default:
            break;
    }
}

// Whole seconds, halves to the even neighbour; the range keeps a dwell within what the
// dwell timer can count.
bool SetupPanel::readDwell(const std::string& control, const FieldRange& range, int32_t& dwellSeconds)
{
    float value = ParseNumber(surface_.text(control), operatorBox_);
    if (!range.contains(value)) return false;
    double whole = std::nearbyint(static_cast<double>(value));
    dwellSeconds = static_cast<int32_t>(whole);
    return true;
}

void SetupPanel::ValidateDwell()
{
    TestSetup& t = setup_;
    const char* control = nullptr;
    int32_t* dwell = nullptr;
    if (t.testmode == testmode::Standard) {
        control = "Edit7";
        dwell = &t.stddwelltime;
    } else if (t.testmode == testmode::Custom) {
        control = "Edit3";
        dwell = &t.customdwelltime;
    } else {
        return;
    }
    // The stored dwell stays in force and its field shows it again; the other fields keep
    // what was typed, still to be read. A run does not start on a refused dwell all the
    // same: the stored one may be just as bad (a setup file's), and a run's own
    // validation reads the field afresh.
    if (!readDwell(control, fieldrange::Dwell(), *dwell)) {
        operatorBox_.warning("Invalid Dwell Time");
        t.setupvalid = false;
        surface_.setText(control, std::to_string(*dwell));
    }
}

void SetupPanel::ValidateStandard()
{
    TestSetup& t = setup_;
    Surface& s = surface_;
    // A refused field shows the value still in force, so the panel shows what will run.
    auto reject = [&](const char* warning, const char* control, const std::string& inForce) {
        operatorBox_.warning(warning);
        t.setupvalid = false;
        s.setText(control, inForce);
    };

    t.setupvalid = true;
    ValidateDwell();

    float start = ParseNumber(s.text("Edit2"), operatorBox_);
    float finish = ParseNumber(s.text("Edit4"), operatorBox_);
    const FieldRange frequencies = fieldrange::SweepFrequency(limits());
    if (frequencies.contains(start))
        t.startfreq = start;
    else
        reject("Invalid Start Frequency", "Edit2", FormatFrequency(t.startfreq, false));

    if (frequencies.contains(finish)) {
        if (t.testmode == testmode::Standard) t.endfreq = finish;
    } else {
        reject("Invalid End Frequency", "Edit4", FormatFrequency(t.endfreq, false));
    }

    float step = ParseNumber(s.text("Stepedit"), operatorBox_);
    if (fieldrange::StepPercent().contains(step))
        t.stepsize = step;
    else
        reject("Invalid Step Size ", "Stepedit", FixedPointText(t.stepsize, 5, 2));

    float level = ParseNumber(s.text("Edit5"), operatorBox_);
    if (fieldrange::SweepLevel(limits()).contains(level))
        t.setpoint = level;
    else
        reject("Invalid Field Strength", "Edit5", FixedPointText(t.setpoint, 1, 1));

    if (t.setupvalid && !(t.endfreq > t.startfreq)) {
        operatorBox_.warning("End Frequency Less than Start Frequency !");
        t.setupvalid = false;
    }

    limits_.maxlevel = MaxLevelVolts;
}

void SetupPanel::ValidateSingle()
{
    TestSetup& t = setup_;
    Surface& s = surface_;
    // A refused field shows the value still in force; writing it runs no validation.
    auto reject = [&](const char* warning, const char* control, const std::string& inForce) {
        operatorBox_.warning(warning);
        t.setupvalid = false;
        s.setText(control, inForce);
    };

    t.setupvalid = true;
    float frequency = ParseNumber(s.text("Edit6"), operatorBox_);
    if (fieldrange::SingleFrequency(limits()).contains(frequency))
        t.Currentfreq = frequency;
    else
        reject("Invalid Single Frequency", "Edit6", FormatFrequency(t.Currentfreq, false));

    if (s.checked("CheckBox4")) {
        t.singlechanged = false;
        const FieldRange levels = fieldrange::AutoLevel(limits());
        float start = ParseNumber(s.text("Edit10"), operatorBox_);
        if (levels.contains(start))
            t.startlevel = start;
        else
            reject("Invalid Start Level", "Edit10", FixedPointText(t.startlevel, 1, 2));

        float end = ParseNumber(s.text("Edit12"), operatorBox_);
        if (t.startlevel < end && levels.contains(end))
            t.endlevel = end;
        else
            reject("Invalid End Level", "Edit12", FixedPointText(t.endlevel, 1, 2));

        float step = ParseNumber(s.text("Edit11"), operatorBox_);
        if (fieldrange::StoredAutoLevel(limits()).contains(step))
            t.steplevel = step;
        else
            reject("Invalid Step Size", "Edit11", FixedPointText(t.steplevel, 1, 2));

        t.autoincrease = true;
        // Like the sweep dwells, a refused dwell leaves the stored one in force.
        if (!readDwell("Edit9", fieldrange::SingleDwell(), t.singledwelltime)) {
            operatorBox_.warning("Invalid Single Dwell Time ");
            s.setText("Edit9", FixedPointText(t.singledwelltime, 1, 0));
        }
    } else {
        t.autoincrease = false;
        t.singledwelltime = SingleDwellWhenManual;
    }

    const char* const stepControls[] = {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "Edit8", "Edit21"};
    for (const char* control : stepControls) s.setEnabled(control, !t.autoincrease);
    if (t.autoincrease) {
        t.singlelevel = t.startlevel;
        return;
    }

    float level = ParseNumber(s.text("Edit14"), operatorBox_);
    if (level != 0 && fieldrange::SingleLevel(limits()).contains(level)) {
        t.singlelevel = level;
        notCalibratedArmed_ = true;
    } else if (level == 0) {
        // Shown once until a level above 0 is accepted again; 0 is a usable level.
        if (notCalibratedArmed_) operatorBox_.warning("TALV-8-2 Not Calibrated at this Level");
        t.singlelevel = 0;
        notCalibratedArmed_ = false;
    } else {
        reject("Invalid Level", "Edit14", FixedPointText(t.singlelevel, 1, 1));
    }
}

void SetupPanel::ValidateCustom()
{
    TestSetup& t = setup_;
    Surface& s = surface_;
    t.setupvalid = true;
    ValidateDwell();

    float step = ParseNumber(s.text("Edit1"), operatorBox_);
    if (fieldrange::StepPercent().contains(step)) {
        t.customstepsize = step;
    } else {
        operatorBox_.warning("Invalid Step Size ");
        t.setupvalid = false;
        s.setText("Edit1", FixedPointText(t.customstepsize, 5, 2));
    }

    float level = ParseNumber(s.text("Edit5"), operatorBox_);
    if (fieldrange::SweepLevel(limits()).contains(level)) {
        run_.setPoint = conversions_.LevelToSetpoint(levelunit::Volts, level, t.Currentfreq);
        t.setpoint = level;
    } else {
        operatorBox_.warning("Invalid Field Strength");
        t.setupvalid = false;
        s.setText("Edit5", FixedPointText(t.setpoint, 1, 1));
    }

    ReadCustomGrid();
    ShowSetup();
}

void SetupPanel::ReadCustomGrid()
{
    TestSetup& t = setup_;
    Surface& s = surface_;
    // The table is the grid's filled rows in their order: a row left empty (or half
    // filled, or new with a refused frequency) is no entry, and the rows below it move up
    // to close the gap, so that no sweep runs through a breakpoint of 0 MHz at 0 V.
    std::array<CustomPoint, CustomEntries + 1> table{};
    int filled = 0;
    bool moved = false;
    for (int n = 1; n <= CustomEntries; ++n) {
        CustomPoint entry = t.customtable[n];
        const std::string frequencyText = s.cell("StringGrid1", 0, n);
        const std::string levelText = s.cell("StringGrid1", 1, n);
        if (!frequencyText.empty() && !levelText.empty()) {
            float frequency = ParseNumber(frequencyText, operatorBox_);
            if (fieldrange::CustomFrequency(limits()).contains(frequency)) entry.frequency = frequency;
            float level = ParseNumber(levelText, operatorBox_);
            if (fieldrange::CustomLevel(limits()).contains(level)) entry.level = level;
        }
        if (frequencyText.empty() || levelText.empty() || !(entry.frequency > 0)) {
            if (!frequencyText.empty() || !levelText.empty()) {
                s.setCell("StringGrid1", 0, n, "");
                s.setCell("StringGrid1", 1, n, "");
            }
            continue;
        }
        ++filled;
        moved = moved || filled != n;
        table[filled] = entry;
    }
    t.customtable = table;
    for (int n = 1; n <= CustomEntries; ++n) targetline_[n] = table[n];
    // An empty table has no sweep: nothing is left of an earlier table's span.
    t.customstart = filled > 0 ? table[1].frequency : 0;
    t.customend = filled > 0 ? table[filled].frequency : 0;
    if (!moved) return;
    // The grid shows the table that runs.
    for (int n = 1; n <= CustomEntries; ++n) {
        const bool entry = n <= filled;
        s.setCell("StringGrid1", 0, n, entry ? FixedPointText(table[n].frequency, 1, 3) : "");
        s.setCell("StringGrid1", 1, n, entry ? FixedPointText(table[n].level, 1, 1) : "");
    }
}

}  // namespace tv82
