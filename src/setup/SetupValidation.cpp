// The field checks of the three test modes and the reading of the custom grid.
#include <cmath>
#include <cstdint>

#include "app/Core.h"
#include "calibration/CalibrationConversions.h"
#include "run/RunTiming.h"
#include "setup/SetupPanel.h"

namespace tv82 {

namespace {
constexpr double MinStepPercent = 0.2;
constexpr double MaxStepPercent = 30;  // exclusive
constexpr int32_t SingleDwellWhenManual = 5;
}  // namespace

void SetupPanel::ValidateCurrentMode()
{
    switch (core_.setup.testmode) {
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

// Whole seconds, halves to the even neighbour. A dwell longer than the dwell timer can
// count would be cut short without a word: it is refused like any other out-of-range dwell.
bool SetupPanel::readDwell(const std::string& control, bool allowZero, int32_t& dwellSeconds)
{
    float value = ParseNumber(core_.surface.text(control));
    if (allowZero ? !(value >= 0) : !(value > 0)) return false;
    double whole = std::nearbyint(static_cast<double>(value));
    if (whole > LongestDwellSeconds) return false;
    dwellSeconds = static_cast<int32_t>(whole);
    return true;
}

void SetupPanel::ValidateDwell()
{
    TestSetup& t = core_.setup;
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
    // The fields show the stored dwell again. A run does not start on a refused dwell:
    // the stored one may be just as bad (a setup file's), and the next validation reads
    // the field afresh.
    if (!readDwell(control, false, *dwell)) {
        core_.operatorBox.warning("Invalid Dwell Time");
        t.setupvalid = false;
        ShowSetup();
    }
}

void SetupPanel::ValidateStandard()
{
    TestSetup& t = core_.setup;
    Surface& s = core_.surface;
    auto reject = [&](const char* warning) {
        core_.operatorBox.warning(warning);
        t.setupvalid = false;
    };

    t.setupvalid = true;
    ValidateDwell();

    float start = ParseNumber(s.text("Edit2"));
    float finish = ParseNumber(s.text("Edit4"));
    if (core_.minfrequency < start && start <= MaxFrequencyMHz)
        t.startfreq = start;
    else
        reject("Invalid Start Frequency");

    if (core_.minfrequency < finish && finish <= MaxFrequencyMHz) {
        if (t.testmode == testmode::Standard) t.endfreq = finish;
    } else {
        reject("Invalid End Frequency");
    }

    float step = ParseNumber(s.text("Stepedit"));
    if (MinStepPercent <= step && step < MaxStepPercent)
        t.stepsize = step;
    else
        reject("Invalid Step Size ");

    float level = ParseNumber(s.text("Edit5"));
    if (0 < level && level < core_.maxlevel)
        t.setpoint = level;
    else
        reject("Invalid Field Strength");

    if (t.setupvalid && !(t.endfreq > t.startfreq)) reject("End Frequency Less than Start Frequency !");

    core_.maxlevel = MaxLevelVolts;
}

void SetupPanel::ValidateSingle()
{
    TestSetup& t = core_.setup;
    Surface& s = core_.surface;
    auto reject = [&](const char* warning) {
        core_.operatorBox.warning(warning);
        t.setupvalid = false;
    };

    t.setupvalid = true;
    float frequency = ParseNumber(s.text("Edit6"));
    if (core_.minfrequency <= frequency && frequency <= MaxFrequencyMHz)
        t.Currentfreq = frequency;
    else
        reject("Invalid Single Frequency");

    if (s.checked("CheckBox4")) {
        t.singlechanged = false;
        float start = ParseNumber(s.text("Edit10"));
        if (0 < start && start <= core_.maxlevel)
            t.startlevel = start;
        else
            reject("Invalid Start Level");

        float end = ParseNumber(s.text("Edit12"));
        if (t.startlevel < end && end <= core_.maxlevel)
            t.endlevel = end;
        else
            reject("Invalid End Level");

        float step = ParseNumber(s.text("Edit11"));
        if (0 <= step && step <= core_.maxlevel)
            t.steplevel = step;
        else
            reject("Invalid Step Size");

        t.autoincrease = true;
        // Like the sweep dwells, a refused dwell leaves the stored one in force.
        if (!readDwell("Edit9", true, t.singledwelltime))
            core_.operatorBox.warning("Invalid Single Dwell Time ");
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

    float level = ParseNumber(s.text("Edit14"));
    if (0 < level && level <= core_.maxlevel) {
        t.singlelevel = level;
        notCalibratedArmed_ = true;
    } else if (level == 0) {
        // Shown once until a level above 0 is accepted again; 0 is a usable level.
        if (notCalibratedArmed_) core_.operatorBox.warning("TALV-8-2 Not Calibrated at this Level");
        t.singlelevel = 0;
        notCalibratedArmed_ = false;
    } else {
        reject("Invalid Level");
    }
}

void SetupPanel::ValidateCustom()
{
    TestSetup& t = core_.setup;
    Surface& s = core_.surface;
    t.setupvalid = true;
    ValidateDwell();

    float step = ParseNumber(s.text("Edit1"));
    if (MinStepPercent <= step && step < MaxStepPercent) {
        t.customstepsize = step;
    } else {
        core_.operatorBox.warning("Invalid Step Size ");
        t.setupvalid = false;
    }

    float level = ParseNumber(s.text("Edit5"));
    if (0 < level && level < core_.maxlevel) {
        core_.runs.setPoint = LevelToSetpoint(core_, levelunit::Volts, level, t.Currentfreq);
        t.setpoint = level;
    } else {
        core_.operatorBox.warning("Invalid Field Strength");
        t.setupvalid = false;
    }

    ReadCustomGrid();
    ShowSetup();
}

void SetupPanel::ReadCustomGrid()
{
    TestSetup& t = core_.setup;
    Surface& s = core_.surface;
    bool anyFilled = false;
    for (int n = 1; n <= CustomEntries; ++n) {
        CustomPoint& entry = t.customtable[n];
        std::string frequencyText = s.cell("StringGrid1", 0, n);
        std::string levelText = s.cell("StringGrid1", 1, n);
        if (!frequencyText.empty() && !levelText.empty()) {
            float frequency = ParseNumber(frequencyText);
            if (core_.minfrequency < frequency && frequency < MaxFrequencyMHz) entry.frequency = frequency;
            float level = ParseNumber(levelText);
            if (0 <= level && level < core_.maxlevel) entry.level = level;
            t.customend = entry.frequency;
            t.customstart = t.customtable[1].frequency;
            anyFilled = true;
        } else {
            entry = CustomPoint{};
        }
        core_.targetline[n] = entry;
    }
    // An empty table has no sweep: nothing is left of an earlier table's span.
    if (!anyFilled) t.customstart = t.customend = 0;
}

}  // namespace tv82
