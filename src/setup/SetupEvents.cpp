// The operator's actions on the setup panel: the mode buttons and menu items, the
// pre-scan guard, leaving and selecting fields, and the single-frequency step buttons.
#include "setup/SetupPanel.h"
#include "text/SetupText.h"

namespace tv82 {

// Declining changes nothing. Accepting clears prescanmode and refreshes the controls but does not
// switch the mode; with prescanmode 0, the next press of the mode button passes the guard.
void SetupPanel::askPreScanInvalid()
{
    if (!operatorBox_.confirm("Pre-Scan Data is Invalid for this Mode. Do you Wish to Continue?"))
        return;
    setup_.prescanmode = 0;
    UpdateTestTypeControls();
}

// The guard applies only to a conventional test whose pre-scan was taken in Custom mode;
// Button3Click mirrors it for a Standard pre-scan.
void SetupPanel::Button6Click()
{
    const TestSetup& t = setup_;
    if (t.testtype != testtype::Conventional || t.prescanmode != testmode::Custom) {
        setup_.testmode = testmode::Standard;
        SelectMode();
    } else {
        askPreScanInvalid();
    }
}

void SetupPanel::Button3Click()
{
    const TestSetup& t = setup_;
    if (t.testtype != testtype::Conventional || t.prescanmode != testmode::Standard) {
        setup_.testmode = testmode::Custom;
        // Validated before SelectMode, whose time estimate reads customstart and customend.
        ValidateCustom();
        SelectMode();
    } else {
        askPreScanInvalid();
    }
}

// Has no pre-scan guard; UpdateTestTypeControls disables this button for conventional tests.
void SetupPanel::Button4Click()
{
    setup_.testmode = testmode::Single;
    SelectMode();
}

void SetupPanel::ConfirmPreScanChange()
{
    const TestSetup& t = setup_;
    if (t.testtype != testtype::Conventional || t.prescanmode == 0) return;
    if (operatorBox_.confirm(
            "Changing Test Type will Disable Pre Scan Settings. Continue with Changes ?")) {
        clearPreScan();
    }
}

// The order matters: the estimate works from validated values and, in Standard mode, rewrites the
// target line that the conventional test's button is then checked against.
void SetupPanel::SetupFieldExit()
{
    if (setup_.testmode == testmode::Standard) ValidateStandard();
    if (setup_.testmode == testmode::Custom) ValidateCustom();
    EstimateTime();
    RefreshConventionalTest();
}

void SetupPanel::SingleFieldExit()
{
    // A run reads the single-frequency setup as it goes; its own step buttons change it.
    if (run_.runInProgress || setup_.testmode != testmode::Single) return;
    ValidateSingle();
}

void SetupPanel::StringGrid1SelectCell(int column, int row)
{
    if (surface_.cell("StringGrid1", column, row).empty()) return;
    ValidateCustom();
    EstimateTime();
    RefreshConventionalTest();
}

// Steps from the text shown, not the stored value: 100 with an increment of 2.0 becomes 102 or 98,
// depending on the sign.
void SetupPanel::stepFrequency(float sign)
{
    float current = ParseNumber(surface_.text("Edit6"), operatorBox_);
    float increment = ParseNumber(surface_.text("Edit8"), operatorBox_);
    setup_.Currentfreq = current + sign * increment;
    surface_.setText("Edit6", FormatFrequency(setup_.Currentfreq, false));
    setup_.singlechanged = true;
}

void SetupPanel::BitBtn1Click()
{
    stepFrequency(+1);
}
void SetupPanel::BitBtn2Click()
{
    stepFrequency(-1);
}

// A changed Edit14 text runs the single-frequency validation, unless the setup is just being
// shown.
void SetupPanel::showSteppedLevel(float shownVolts)
{
    std::string text = FixedPointText(shownVolts, 1, 2);
    setSingleLevelText("Edit14", text);
    surface_.setText("Label68", text);
    setup_.singlechanged = true;
}

void SetupPanel::BitBtn3Click()
{
    float level = ParseNumber(surface_.text("Edit14"), operatorBox_);
    float value = level + ParseNumber(surface_.text("Edit21"), operatorBox_);
    if (value >= limits_.maxlevel) {
        showSteppedLevel(limits_.maxlevel);
    } else {
        // Stored before the text is shown, so a validation started by the new text finds the new
        // level in place.
        setup_.singlelevel = value;
        showSteppedLevel(value);
    }
}

void SetupPanel::BitBtn4Click()
{
    float level = ParseNumber(surface_.text("Edit14"), operatorBox_);
    float value = level - ParseNumber(surface_.text("Edit21"), operatorBox_);
    // Example: 0.3 - 0.1 is stored and shown as 0.20, while 0.1 - 0.1 is not above zero and takes
    // the other branch, which shows 0.00.
    if (value > 0) {
        setup_.singlelevel = value;
        showSteppedLevel(value);
    } else {
        showSteppedLevel(0);
    }
}

}  // namespace tv82
