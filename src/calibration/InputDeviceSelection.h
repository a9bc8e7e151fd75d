// The "Input Device Selection" dialog (Tdeviceform): which device couples the stress
// into the EUT cable and whether the test is Conventional or Enhanced. "Done" sets the
// test type, selects the CDN (a standard CDN through its details dialog, an enhanced one
// by loading its installed data file), tells the instrument which input to level on,
// and brings the run buttons in line; "Cancel" changes nothing.
//
// The six device buttons and the six mode buttons are each one exclusive group; the
// handlers set every tick of a group themselves. The informative captions, the three
// lists and the load buttons light up to show what the choice needs.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "calibration/LoadCdn.h"
#include "storage/SettingsFile.h"

namespace tv82 {

class InstallCdnDialog;
class Link;
class Windows;

class InputDeviceSelection {
public:
    // Puts the dialog's design texts on its controls. `cdn` is what selecting a CDN
    // changes, `settingsFile` what is saved after an install, and `installer` the dialog
    // "Load New Enhanced CDN Calibration File" opens.
    InputDeviceSelection(const CdnScope& cdn, const SettingsScope& settingsFile, Link& link, Windows& windows,
                         const InstallCdnDialog& installer);

    // Called by "Done" once the test type is set, for the main window's run buttons and
    // mode caption. Must be set: "Done" fails loudly without it.
    std::function<void()> testTypeChanged;

    void FormActivate();
    void ResetAllClick();

    // "Select Input Device".
    void CdnStandardClick();
    void CdnEnhancedClick();
    void ClampClick();
    void ClampWithProbeClick();
    void BciClick();
    void BciWithProbeClick();

    // "Select Mode".
    void CdnConventionalClick();
    void CdnEnhancedModeClick();
    void ClampConventionalClick();
    void ClampEnhancedModeClick();
    void BciConventionalClick();
    void BciEnhancedModeClick();

    // "Load New Enhanced CDN Calibration File": the install dialog, then the list again
    // with the file just installed selected (else the first, as before).
    void CdnLoadClick();

    void DoneClick();
    void CancelClick();

private:
    void resetRightHandSide();
    void resetModes();
    void tickDevice(std::string_view device);
    void tickMode(std::string_view mode);
    void enable(const char* control);
    void refillFileList();
    // The installed file selected in the list; empty when none is.
    std::string selectedFile() const;

    CdnScope cdn_;
    SettingsScope settingsFile_;
    Surface& surface_;
    Link& link_;
    Windows& windows_;
    const InstallCdnDialog& installer_;
};

}  // namespace tv82
