// The operator's actions on the setup panel: the mode buttons and menu items, the
// pre-scan guard, leaving and selecting fields, and the single-frequency step buttons.
#include "app/Core.h"
#include "setup/SetupPanel.h"
#include "text/SetupText.h"

namespace tv82 {

void SetupPanel::askPreScanInvalid()
{
    if (!core_.operatorBox.confirm("Pre-Scan Data is Invalid for this Mode. Do you Wish to Continue?"))
        return;
    core_.setup.prescanmode = 0;
    UpdateTestTypeControls();
}

void SetupPanel::Button6Click()
{
    const TestSetup& t = core_.setup;
    if (t.testtype != testtype::Conventional || t.prescanmode != testmode::Custom) {
        core_.setup.testmode = testmode::Standard;
        SelectMode();
    } else {
        askPreScanInvalid();
    }
}

void SetupPanel::Button3Click()
{
    const TestSetup& t = core_.setup;
    if (t.testtype != testtype::Conventional || t.prescanmode != testmode::Standard) {
        core_.setup.testmode = testmode::Custom;
        ValidateCustom();
        SelectMode();
    } else {
        askPreScanInvalid();
    }
}

void SetupPanel::Button4Click()
{
    core_.setup.testmode = testmode::Single;
    SelectMode();
}

void SetupPanel::ConfirmPreScanChange()
{
    const TestSetup& t = core_.setup;
    if (t.testtype != testtype::Conventional || t.prescanmode == 0) return;
    if (core_.operatorBox.confirm(
            "Changing Test Type will Disable Pre Scan Settings. Continue with Changes ?")) {
        core_.runs.ClearPreScan();
    }
}

void SetupPanel::SetupFieldExit()
{
    if (core_.setup.testmode == testmode::Standard) ValidateStandard();
    if (core_.setup.testmode == testmode::Custom) ValidateCustom();
    EstimateTime();
    RefreshConventionalTest();
}

void SetupPanel::SingleFieldExit()
{
    // A run reads the single-frequency setup as it goes; its own step buttons change it.
    if (core_.run.runInProgress || core_.setup.testmode != testmode::Single) return;
    ValidateSingle();
}

void SetupPanel::StringGrid1SelectCell(int column, int row)
{
    if (core_.surface.cell("StringGrid1", column, row).empty()) return;
    ValidateCustom();
    EstimateTime();
    RefreshConventionalTest();
}

void SetupPanel::stepFrequency(float sign)
{
    float current = ParseNumber(core_.surface.text("Edit6"));
    float increment = ParseNumber(core_.surface.text("Edit8"));
    core_.setup.Currentfreq = current + sign * increment;
    core_.surface.setText("Edit6", FormatFrequency(core_.setup.Currentfreq, false));
    core_.setup.singlechanged = true;
}

void SetupPanel::BitBtn1Click()
{
    stepFrequency(+1);
}
void SetupPanel::BitBtn2Click()
{
    stepFrequency(-1);
}

void SetupPanel::showSteppedLevel(float shownVolts)
{
    std::string text = FixedPointText(shownVolts, 1, 2);
    setSingleLevelText("Edit14", text);
    core_.surface.setText("Label68", text);
    core_.setup.singlechanged = true;
}

void SetupPanel::BitBtn3Click()
{
    float level = ParseNumber(core_.surface.text("Edit14"));
    float value = level + ParseNumber(core_.surface.text("Edit21"));
    if (value >= core_.limits.maxlevel) {
        showSteppedLevel(core_.limits.maxlevel);
    } else {
        core_.setup.singlelevel = value;
        showSteppedLevel(value);
    }
}

void SetupPanel::BitBtn4Click()
{
    float level = ParseNumber(core_.surface.text("Edit14"));
    float value = level - ParseNumber(core_.surface.text("Edit21"));
    if (value > 0) {
        core_.setup.singlelevel = value;
        showSteppedLevel(value);
    } else {
        showSteppedLevel(0);
    }
}

}  // namespace tv82
