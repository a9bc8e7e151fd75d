/*
 * Runs the dialog in which the operator picks a coupling device and a test mode, then applies the
 * choice to the shared setup. Device handlers follow one sequence: right-hand side and mode
 * buttons disabled, their own device ticked, its modes enabled and one of them ticked. Mode
 * handlers reset only the right-hand side, so the device and the modes on offer stay. Until
 * "Done", the choice lives only in the surface's ticks and list index; "Done" reads them back,
 * loads a CDN or opens the standard CDN dialog, and sends the level control frame.
 */
#include "calibration/InputDeviceSelection.h"

#include <algorithm>
#include <vector>

#include "app/Core.h"
#include "app/CoreScopes.h"
#include "calibration/CdnControls.h"
#include "calibration/CdnLibrary.h"
#include "calibration/InstallCdnDialog.h"
#include "calibration/LoadCdn.h"
#include "link/LevelControlFrame.h"
#include "ports/Windows.h"
#include "storage/SettingsFile.h"

namespace tv82 {

using namespace deviceform;

namespace {

constexpr const char* ProbeLoadText = "Load New Current Probe Calibration  Data";

}  // namespace

InputDeviceSelection::InputDeviceSelection(Core& core, Windows& windows, const InstallCdnDialog& installer)
    : core_(core), windows_(windows), installer_(installer)
{
    Surface& s = core_.surface;
    const std::pair<const char*, const char*> texts[] = {
        {Window, Caption},
        {CdnStandard, "CDN (Standard)"},
        {CdnEnhanced, "CDN (Enhanced)"},
        {Clamp, "EM Clamp"},
        {ClampWithProbe, "EM Clamp with"},
        {Bci, "BCI"},
        {BciWithProbe, "BCI with"},
        {CdnConventional, "Conventional"},
        {CdnEnhancedMode, "Enhanced"},
        {ClampConventional, "Conventional"},
        {ClampEnhancedMode, "Enhanced"},
        {BciConventional, "Conventional"},
        {BciEnhancedMode, "Enhanced"},
        {SelectCalibrationFile, "Select Calibration File"},
        {CdnNoCalibration, "No Calibration File Required"},
        {CdnSelectCalibration, "Select CDN Calibration"},
        {CdnDataFromFile, "Data from File"},
        {CdnRfFeedback, "RF Feedback"},
        {CdnDcFeedback, "DC Feedback"},
        {ClampNoCalibration, "No Calibration File Required"},
        {ClampSelectCalibration, "Select Clamp Calibration"},
        {ClampDataFromFile, "Data from File"},
        {ClampRfFeedback, "RF Feedback"},
        {BciNoCalibration, "No Calibration File Required"},
        {BciSelectCalibration, "Select Clamp Calibration"},
        {BciDataFromFile, "Data from File"},
        {BciRfFeedback, "RF Feedback"},
        {CdnLoad, "Load New Enhanced CDN Calibration File"},
        {ClampLoad, ProbeLoadText},
        {BciLoad, ProbeLoadText},
        {NotSelectableNote, NotSelectableText},
        {DoneButton, "Done"},
        {CancelButton, "Cancel"},
        {ResetAllButton, "Reset All"},
    };
    for (const auto& [control, text] : texts) s.setText(control, text);
    // No device is ticked yet; tickDevice shows the note again for the clamp and BCI devices.
    s.setVisible(NotSelectableNote, false);
}

// Changes only the enabled state, so lines and selection survive a change of mode. Handlers call
// it first and then enable what their choice needs; called last, it would undo them.
void InputDeviceSelection::resetRightHandSide()
{
    Surface& s = core_.surface;
    for (const char* caption : InformativeCaptions) s.setEnabled(caption, false);
    for (const char* list : Lists) s.setEnabled(list, false);
    for (const char* button : LoadButtons) s.setEnabled(button, false);
}

// Leaves the ticks alone: tickMode moves those afterwards. Without this step the modes of the
// device chosen before would stay clickable.
void InputDeviceSelection::resetModes()
{
    for (const char* mode : Modes) core_.surface.setEnabled(mode, false);
}

// Writes every tick of the group, so the device ticked before is cleared. The parameter is a
// string_view, which makes the comparisons compare text; between two char pointers they would
// compare addresses.
void InputDeviceSelection::tickDevice(std::string_view device)
{
    Surface& s = core_.surface;
    for (const char* other : Devices) s.setChecked(other, other == device);
    const bool clampOrBci =
        device == Clamp || device == ClampWithProbe || device == Bci || device == BciWithProbe;
    s.setVisible(NotSelectableNote, clampOrBci);
}

// The modes of all devices form one group: ticking ClampConventional clears CdnConventional, so
// DoneClick cannot act on a CDN mode left over from an earlier choice.
void InputDeviceSelection::tickMode(std::string_view mode)
{
    for (const char* other : Modes) core_.surface.setChecked(other, other == mode);
}

void InputDeviceSelection::enable(const char* control)
{
    core_.surface.setEnabled(control, true);
}

// Lists the folder afresh, so files installed or removed meanwhile are reflected. As the lines are
// replaced, callers set the item index afterwards.
void InputDeviceSelection::refillFileList()
{
    core_.surface.setLines(CdnFiles, ListInstalledCdnFiles(core_.settings.userdatapath));
}

// An index of -1 (nothing selected) or one past the last line gives an empty string, which the
// enhanced branch of DoneClick takes as no CDN selected.
std::string InputDeviceSelection::selectedFile() const
{
    const std::vector<std::string> files = core_.surface.lines(CdnFiles);
    const int selected = core_.surface.itemIndex(CdnFiles);
    if (selected < 0 || static_cast<size_t>(selected) >= files.size()) return {};
    return files[static_cast<size_t>(selected)];
}

// The dialog opens with nothing ticked, so an immediate "Done" changes no test type and sends no
// frame.
void InputDeviceSelection::FormActivate()
{
    ResetAllClick();
    core_.surface.setItemIndex(CdnFiles, core_.surface.lines(CdnFiles).empty() ? -1 : 0);
}

void InputDeviceSelection::ResetAllClick()
{
    Surface& s = core_.surface;
    resetRightHandSide();
    resetModes();
    for (const char* device : Devices) s.setChecked(device, false);
    for (const char* mode : Modes) s.setChecked(mode, false);
    s.setVisible(NotSelectableNote, false);
}

// Conventional is the one mode enabled here, so "Done" leads to the standard CDN dialog.
void InputDeviceSelection::CdnStandardClick()
{
    resetRightHandSide();
    resetModes();
    tickDevice(CdnStandard);
    enable(CdnConventional);
    tickMode(CdnConventional);
    enable(CdnNoCalibration);
}

void InputDeviceSelection::CdnEnhancedClick()
{
    resetRightHandSide();
    resetModes();
    tickDevice(CdnEnhanced);
    enable(CdnConventional);
    enable(CdnEnhancedMode);
    tickMode(CdnEnhancedMode);
    enable(CdnFiles);
    refillFileList();
    enable(CdnLoad);
    // Set after the refill because the index counts the new lines. The first file is preselected
    // so that "Done" has one to load; -1 stands for an empty list.
    core_.surface.setItemIndex(CdnFiles, core_.surface.lines(CdnFiles).empty() ? -1 : 0);
}

void InputDeviceSelection::ClampClick()
{
    resetRightHandSide();
    resetModes();
    tickDevice(Clamp);
    enable(ClampConventional);
    tickMode(ClampConventional);
    enable(ClampNoCalibration);
}

void InputDeviceSelection::ClampWithProbeClick()
{
    resetRightHandSide();
    resetModes();
    tickDevice(ClampWithProbe);
    enable(ClampConventional);
    enable(ClampEnhancedMode);
    tickMode(ClampEnhancedMode);
}

void InputDeviceSelection::BciClick()
{
    resetRightHandSide();
    resetModes();
    tickDevice(Bci);
    enable(BciConventional);
    tickMode(BciConventional);
    enable(BciNoCalibration);
}

void InputDeviceSelection::BciWithProbeClick()
{
    resetRightHandSide();
    resetModes();
    tickDevice(BciWithProbe);
    enable(CdnNoCalibration);
    enable(BciConventional);
    enable(BciEnhancedMode);
    tickMode(BciEnhancedMode);
}

void InputDeviceSelection::CdnConventionalClick()
{
    resetRightHandSide();
    tickMode(CdnConventional);
    enable(CdnNoCalibration);
    enable(CdnRfFeedback);
    // DoneClick loads the selected file for an enhanced CDN in conventional mode too, so the list
    // that the reset has just disabled must be usable again.
    if (core_.surface.checked(CdnEnhanced)) enable(CdnFiles);
}

void InputDeviceSelection::CdnEnhancedModeClick()
{
    resetRightHandSide();
    tickMode(CdnEnhancedMode);
    for (const char* control : {CdnSelectCalibration, CdnDataFromFile, CdnDcFeedback, CdnFiles})
        enable(control);
}

void InputDeviceSelection::ClampConventionalClick()
{
    resetRightHandSide();
    tickMode(ClampConventional);
    enable(ClampNoCalibration);
    enable(ClampRfFeedback);
}

void InputDeviceSelection::ClampEnhancedModeClick()
{
    resetRightHandSide();
    tickMode(ClampEnhancedMode);
    for (const char* control : {ClampSelectCalibration, ClampDataFromFile, ClampRfFeedback, ClampFiles})
        enable(control);
}

void InputDeviceSelection::BciConventionalClick()
{
    resetRightHandSide();
    tickMode(BciConventional);
    enable(BciNoCalibration);
    enable(BciRfFeedback);
}

void InputDeviceSelection::BciEnhancedModeClick()
{
    resetRightHandSide();
    tickMode(BciEnhancedMode);
    for (const char* control : {BciSelectCalibration, BciDataFromFile, BciRfFeedback, BciFiles})
        enable(control);
}

void InputDeviceSelection::CdnLoadClick()
{
    // The call has to return only once the dialog is closed: the lines below depend on what was
    // installed in it.
    windows_.showModal(enhancedform::Window);
    // InstallClick does not save the settings itself. This save also runs when the dialog was left
    // without an install.
    SaveSettings(core_);
    refillFileList();
    // "Done" loads the selected file: after an install, that is the CDN just installed.
    const std::vector<std::string> files = core_.surface.lines(CdnFiles);
    // With EA-1.txt and EB-2.txt listed and EB-2.txt just installed, index 1 is selected. An
    // installed name that does not match the listing's E*.txt pattern is not found, and the first
    // file is selected instead.
    const auto installed = std::find(files.begin(), files.end(), installer_.installedFile());
    if (!installer_.installedFile().empty() && installed != files.end())
        core_.surface.setItemIndex(CdnFiles, static_cast<int>(installed - files.begin()));
    else
        core_.surface.setItemIndex(CdnFiles, files.empty() ? -1 : 0);
}

// Acts on the two CDN modes; with a clamp or BCI mode ticked, or none, the test type stays and no
// frame is sent. As tickMode leaves one mode ticked, only one of the branches runs.
void InputDeviceSelection::DoneClick()
{
    Surface& s = core_.surface;
    TestSetup& setup = core_.setup;
    if (s.checked(CdnConventional)) {
        setup.testtype = testtype::Conventional;
        if (s.checked(CdnStandard)) windows_.showModal(stdcdnform::Window);
        // An empty selection is passed on here: LoadCdn then shows "CDN Not Loaded" without a
        // warning.
        if (s.checked(CdnEnhanced)) LoadCdn(core_, selectedFile());
        core_.link.SendCommand(LevelControlFrame(testtype::Conventional, 0, 0, 0));
    }
    if (s.checked(CdnEnhancedMode)) {
        const std::string file = selectedFile();
        // Checked before LoadCdn, which would overwrite cdnname and cdnfile even for an empty
        // name. The test type changes only when there is a file to load.
        if (file.empty()) {
            core_.operatorBox.warning(NoCdnSelectedText);
        } else {
            setup.testtype = testtype::Enhanced;
            LoadCdn(core_, file);
        }
        core_.link.SendCommand(LevelControlFrame(testtype::Enhanced, 0, 0, 0));
    }
    // Comes after both branches so that the panel is refreshed with the final test type.
    core_.setupPanel.UpdateTestTypeControls();
    core_.setupPanel.ShowModeCaption();
    windows_.close(Window);
}

// The setup is written only by "Done", so there is nothing to undo. A file installed through
// CdnLoadClick stays installed.
void InputDeviceSelection::CancelClick()
{
    windows_.close(Window);
}

}  // namespace tv82
