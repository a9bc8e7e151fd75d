// The setup panel of the main window: moves TestSetup to and from its fields, checks
// every field with its warnings (a refused field shows the value still in force
// again), switches the test mode and its panels, keeps the run
// buttons in line with the test type, estimates the test time, and handles the mode
// buttons, the field events and the step buttons of the single-frequency panel.
//
// Every control is reached through the Surface by its name, every box through the
// Operator. The GUI forwards widget events to the handlers below. The fields of
// the single-frequency panel are checked once, when the operator leaves one of them;
// the panel runs that check itself when it rewrites the levels (Edit10, Edit14).
#pragma once

#include <functional>
#include <string>

#include "calibration/CalibrationConversions.h"
#include "ports/Operator.h"
#include "ports/Surface.h"
#include "records/RunRecords.h"
#include "records/SetupLimits.h"
#include "records/TestSetup.h"

namespace tv82 {

class SetupPanel {
public:
    // `limits` takes the highest level back to 20 V when the standard setup is read.
    SetupPanel(TestSetup& setup, TargetLine& targetline, const PreScanTable& preScan, RunFlags& run,
               SetupLimits& limits, const CalibrationConversions& conversions, Surface& surface,
               Operator& operatorBox);

    // Empties the pre-scan once the operator agreed to give it up for a change of the
    // setup. Must be set: the confirmed change fails loudly without it.
    std::function<void()> clearPreScan;

    // TestSetup -> fields.
    void ShowSetup();
    // The single-frequency fields that "Use Auto Increase" enables and disables.
    void ShowAutoIncreaseFields();
    void ShowCustomGrid();

    // Fields -> TestSetup, with their warnings; each leaves its outcome in setupvalid.
    void ValidateStandard();
    void ValidateSingle();
    void ValidateCustom();
    void ValidateDwell();
    // The validation of the current test mode (none for an unknown mode).
    void ValidateCurrentMode();
    void ReadCustomGrid();

    void SelectMode();
    void ShowModeCaption();
    void UpdateTestTypeControls();
    void ConfirmPreScanChange();

    // Rebuilds the Standard target line, computes totaltime and shows it in Label55.
    void EstimateTime();

    // Mode buttons and menu items ("Single &Frequency Mode" also calls Button4Click).
    void Button6Click();
    void Button4Click();
    void Button3Click();
    void StandardMode1Click() { SelectMode(); }
    void CustomScan1Click() { Button3Click(); }

    // Field events of the standard and custom panels.
    void SetupFieldExit();
    void Edit2Exit() { SetupFieldExit(); }
    void Edit4Exit() { SetupFieldExit(); }
    void StepeditExit() { SetupFieldExit(); }
    void Edit5Exit() { SetupFieldExit(); }
    void Edit7Exit() { SetupFieldExit(); }
    void StringGrid1Exit() { SetupFieldExit(); }
    void Edit1Exit() { SetupFieldExit(); }
    void Edit3Exit() { SetupFieldExit(); }
    void Edit2Enter() { ConfirmPreScanChange(); }
    void Edit4Enter() { ConfirmPreScanChange(); }
    void StepeditEnter() { ConfirmPreScanChange(); }
    void Edit5Enter() { ConfirmPreScanChange(); }
    void StringGrid1Enter() { ConfirmPreScanChange(); }
    void Edit1Enter() { ConfirmPreScanChange(); }
    void StringGrid1SelectCell(int column, int row);

    // Single-frequency panel: leaving one of its fields (Edit6, Edit9 to Edit12, Edit14)
    // while no run is in progress.
    void SingleFieldExit();
    void CheckBox4Click() { ShowSetup(); }
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();

private:
    // Writes Edit10 or Edit14; a changed text runs the single-frequency validation,
    // or marks it due when the whole panel is being rewritten.
    void setSingleLevelText(const std::string& control, const std::string& text);
    void stepFrequency(float sign);
    void showSteppedLevel(float shownVolts);
    bool readDwell(const std::string& control, const FieldRange& range, int32_t& dwellSeconds);
    SetupLimits limits() const;
    void askPreScanInvalid();
    // The conventional TEST of the Conventional type.
    void ShowConventionalTest();
    // The same after a change of the setup, while the Conventional type's run buttons
    // are shown and no run holds them.
    void RefreshConventionalTest();

    TestSetup& setup_;
    TargetLine& targetline_;
    const PreScanTable& preScan_;
    RunFlags& run_;
    SetupLimits& limits_;
    const CalibrationConversions& conversions_;
    Surface& surface_;
    Operator& operatorBox_;
    // Disarmed until a level above 0 has been accepted, so a start with no single level
    // yet (a fresh settings file) does not greet the operator with the warning.
    bool notCalibratedArmed_ = false;
    bool showingSetup_ = false;
    bool singleValidationDue_ = false;
};

}  // namespace tv82
