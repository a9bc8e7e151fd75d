/*
 * Moves the test setup onto the panel's controls and keeps what depends on it in step: visible
 * sub-panels, mode caption, time estimate and the buttons each test type allows. SelectMode is the
 * main path: it picks the panels, fills the fields, then refreshes caption, estimate and
 * conventional test. Filling a field can call for the single-frequency validation, so
 * showingSetup_ and singleValidationDue_ hold that back until the fields agree with the setup.
 * EstimateTime also writes the Standard target line, so it runs before the pre-scan check.
 */
#include "setup/SetupPanel.h"

#include "setup/FrequencyPlan.h"
#include "text/SetupText.h"

namespace tv82 {

namespace {
// The single-frequency step buttons: the first two step the frequency, the last two the level.
// They are enabled and disabled together.
const char* const StepButtons[] = {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4"};
}  // namespace

// The panel's design-time state; settings and setups replace all of it except the two
// increments of the step buttons (Edit8, Edit21), which keep what the operator types.
SetupPanel::SetupPanel(TestSetup& setup, TargetLine& targetline, const PreScanTable& preScan, RunFlags& run,
                       SetupLimits& limits, const CalibrationConversions& conversions, Surface& surface,
                       Operator& operatorBox)
    : setup_(setup),
      targetline_(targetline),
      preScan_(preScan),
      run_(run),
      limits_(limits),
      conversions_(conversions),
      surface_(surface),
      operatorBox_(operatorBox)
{
    Surface& s = surface_;
    const std::pair<const char*, const char*> texts[] = {
        {"Edit2", "50"},   {"Edit4", "100"},  {"Stepedit", "5"}, {"Edit5", "5"},    {"Edit7", "5.0"},
        {"Edit6", "100"},  {"Edit8", "2.0"},  {"Edit9", "3"},    {"Edit10", "0.0"}, {"Edit11", "0.0"},
        {"Edit12", "0.0"}, {"Edit14", "5.0"}, {"Edit21", "0.1"}, {"Edit1", "5"},    {"Edit3", "5.0"},
    };
    // Written straight to the surface rather than through setSingleLevelText, so this loop does
    // not start a validation itself.
    for (const auto& [control, text] : texts) s.setText(control, text);
    // Row 0 holds the headings, so entry n of the custom table, counted from 1, sits in grid row
    // n.
    s.setCell("StringGrid1", 0, 0, "MHz");
    s.setCell("StringGrid1", 1, 0, "Volts");
    s.setHint("StringGrid1", "Use Tab + Alt Tab Keys");
    s.setVisible("Panel8", false);
    s.setVisible("Custompanel", false);
}

// Stands in for a change event of the field: equal text does nothing, while new text validates at
// once or, during ShowSetup, only marks the validation as due.
void SetupPanel::setSingleLevelText(const std::string& control, const std::string& text)
{
    if (surface_.text(control) == text) return;
    surface_.setText(control, text);
    if (showingSetup_)
        singleValidationDue_ = true;
    else
        ValidateSingle();
}

// The manual fields with their step buttons and the staircase fields are enabled as opposites. The
// state comes from the check box, not from setup_.autoincrease.
void SetupPanel::ShowAutoIncreaseFields()
{
    Surface& s = surface_;
    bool autoIncrease = s.checked("CheckBox4");
    for (const char* control : {"Edit6", "Edit8", "Edit14", "Edit21"}) s.setEnabled(control, !autoIncrease);
    for (const char* control : StepButtons) s.setEnabled(control, !autoIncrease);
    for (const char* control : {"Edit9", "Edit10", "Edit11", "Edit12"}) s.setEnabled(control, autoIncrease);
}

void SetupPanel::ShowSetup()
{
    Surface& s = surface_;
    const TestSetup& t = setup_;

    ShowAutoIncreaseFields();
    EstimateTime();

    // The single-frequency validation that a new Edit10 or Edit14 text calls for waits
    // until every field shows the stored setup: run halfway, it would read the other
    // fields' old texts back over the values being shown.
    bool outermost = !showingSetup_;
    // A nested call finds this already set: it fills the fields again and returns early, leaving
    // the flag and the pending validation to the outermost call.
    showingSetup_ = true;
    s.setText("Edit7", std::to_string(t.stddwelltime));
    s.setText("Edit3", std::to_string(t.customdwelltime));
    setSingleLevelText("Edit10", FixedPointText(t.startlevel, 1, 2));
    s.setText("Edit11", FixedPointText(t.steplevel, 1, 2));
    s.setText("Edit9", FixedPointText(t.singledwelltime, 1, 0));
    s.setText("Edit12", FixedPointText(t.endlevel, 1, 2));
    s.setText("Edit6", FormatFrequency(t.Currentfreq, false));
    s.setText("Edit2", FormatFrequency(t.startfreq, false));
    s.setText("Edit4", FormatFrequency(t.endfreq, false));
    s.setText("Stepedit", FixedPointText(t.stepsize, 5, 2));
    s.setText("Edit1", FixedPointText(t.customstepsize, 5, 2));
    s.setText("Edit5", FixedPointText(t.setpoint, 1, 1));
    setSingleLevelText("Edit14", FixedPointText(t.singlelevel, 1, 1));

    s.setItemIndex("EUTstatus", t.statusindex);
    s.setItemIndex("EUTprompt", t.promptindex);

    for (int n = 1; n <= CustomEntries; ++n) {
        const CustomPoint& entry = t.customtable[n];
        // Unused entries are skipped, not blanked, so their cells keep the old text.
        // ShowCustomGrid is the method that clears the rows first.
        if (entry.frequency > 0) {
            s.setCell("StringGrid1", 0, n, FixedPointText(entry.frequency, 1, 3));
            s.setCell("StringGrid1", 1, n, FixedPointText(entry.level, 1, 1));
        }
    }
    if (!outermost) return;
    showingSetup_ = false;

    // Showing the setup is not a verdict on it: the outcome of the validation that
    // asked for this display stands.
    if (singleValidationDue_) {
        // Cleared before the call, so that a display started from within the validation does not
        // find it still due and run it again.
        singleValidationDue_ = false;
        bool valid = setup_.setupvalid;
        ValidateSingle();
        setup_.setupvalid = valid;
    }
}

void SetupPanel::ShowCustomGrid()
{
    Surface& s = surface_;
    // Blanking comes first because the loop below writes only entries in use; a shorter table
    // would otherwise leave rows of the previous one on show.
    for (int row = 1; row <= CustomEntries; ++row) {
        s.setCell("StringGrid1", 0, row, "");
        s.setCell("StringGrid1", 1, row, "");
    }
    s.setCell("StringGrid1", 0, 0, "MHz");
    s.setCell("StringGrid1", 1, 0, "Volts");
    for (int n = 1; n <= CustomEntries; ++n) {
        const CustomPoint& entry = setup_.customtable[n];
        if (entry.frequency != 0) {
            s.setCell("StringGrid1", 0, n, FixedPointText(entry.frequency, 5, 3));
            s.setCell("StringGrid1", 1, n, FixedPointText(entry.level, 2, 2));
        }
    }
}

// Hides the panels first, then brings back those the mode needs, so nothing of the previous mode
// stays visible. An unknown mode gets the bare setup panel and no field refresh.
void SetupPanel::SelectMode()
{
    Surface& s = surface_;
    s.setVisible("Reportpanel", false);
    s.setVisible("setuppanel", false);
    s.setVisible("Custompanel", false);
    s.setVisible("setuppanel", true);
    switch (setup_.testmode) {
        case testmode::Standard:
            s.setText("Label16", "STANDARD SETTINGS");
            ShowSetup();
            s.setVisible("Panel8", false);
            break;
        case testmode::Single:
            s.setText("Label16", "SINGLE FREQUENCY SETTINGS");
            s.setVisible("Panel8", true);
            ShowSetup();
            break;
        case testmode::Custom:
            s.setVisible("Custompanel", true);
            s.setText("Label16", "CUSTOM SETTINGS");
            s.setVisible("Panel8", false);
            // Custom mode fills only the grid here; the text fields are left to ShowSetup, which
            // this case does not call.
            ShowCustomGrid();
            break;
        default:
            break;
    }
    ShowModeCaption();
    // Must come before the refresh: in Standard mode it writes the target line that the pre-scan
    // is compared with.
    EstimateTime();
    RefreshConventionalTest();
}

// Joins test type and mode, as in "Conventional Custom Test". A value outside the known ones
// leaves its part empty.
void SetupPanel::ShowModeCaption()
{
    const TestSetup& t = setup_;
    std::string prefix;
    if (t.testtype == testtype::Conventional) prefix = "Conventional ";
    if (t.testtype == testtype::Enhanced) prefix = "Enhanced ";
    std::string mode;
    if (t.testmode == testmode::Standard) mode = "Standard Test";
    if (t.testmode == testmode::Single) mode = "Single Frequency Test";
    if (t.testmode == testmode::Custom) mode = "Custom Test";
    surface_.setText("Label46", prefix + mode);
}

// Single-frequency mode is offered only for enhanced tests, by button and menu item alike. For
// conventional tests Button15 is not simply enabled but depends on the pre-scan. Any other test
// type leaves the controls as they are.
void SetupPanel::UpdateTestTypeControls()
{
    Surface& s = surface_;
    const TestSetup& t = setup_;
    if (t.testtype == testtype::Enhanced) {
        s.setEnabled("Button15", false);
        s.setEnabled("Button2", false);
        s.setEnabled("Button4", true);
        s.setEnabled("Button1", true);
        s.setEnabled("SingleFrequencyMode1", true);
    } else if (t.testtype == testtype::Conventional) {
        s.setEnabled("Button4", false);
        s.setEnabled("Button2", true);
        s.setEnabled("Button1", false);
        s.setEnabled("SingleFrequencyMode1", false);
        ShowConventionalTest();
    }
}

void SetupPanel::ShowConventionalTest()
{
    // The test replays a pre-scan levelled for the setup shown, and needs entries to replay.
    surface_.setEnabled(
        "Button15", preScan_.preScanCount > 0 &&
                        PreScanMisfitOf(setup_, targetline_, preScan_) == PreScanMisfit::None);
}

void SetupPanel::RefreshConventionalTest()
{
    // Does nothing during a run, so editing or selecting fields then cannot switch Button15 on or
    // off.
    if (setup_.testtype == testtype::Conventional && !run_.runInProgress) ShowConventionalTest();
}

void SetupPanel::EstimateTime()
{
    TestSetup& t = setup_;
    // Stays 0 for Single mode, and for a Custom sweep whose start or end is not above zero.
    t.totaltime = 0;
    if (t.testmode == testmode::Standard) {
        // Two breakpoints at the same level make a flat target line over the sweep. This is more
        // than an estimate: PreScanMisfitOf judges the stored pre-scan levels by this line.
        targetline_[1] = {t.startfreq, t.setpoint};
        targetline_[2] = {t.endfreq, t.setpoint};
        t.totaltime = EstimateSweepSeconds(t.startfreq, t.endfreq, t.stepsize, t.stddwelltime);
    } else if (t.testmode == testmode::Custom && t.customstart > 0 && t.customend > 0) {
        // Takes the range from customstart and customend and leaves the target line alone, unlike
        // the Standard branch.
        t.totaltime = EstimateSweepSeconds(t.customstart, t.customend, t.customstepsize, t.customdwelltime);
    }
    surface_.setText("Label55", FormatDuration(t.totaltime));
}

}  // namespace tv82
