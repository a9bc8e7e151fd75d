// The input device selection and the CDN library's dialogs: the menu items that open
// them and the handlers of their controls. Each opens a modal window, so none does
// anything while a run is in progress (the run would be suspended with the output on).
#include "app/Core.h"
#include "app/CoreScopes.h"
#include "app/MainScreen.h"
#include "calibration/CdnControls.h"
#include "calibration/LoadCdn.h"
#include "storage/SettingsFile.h"

namespace tv82 {

// Opens the device selection and CDN removal windows from the menu, and binds the controls inside
// them and the two other CDN dialogs. The run flag is tested twice: on the menu click before a
// window opens, and again on each dialog event, so a request made during a run is dropped and not
// kept for later. The dialogs work on state shared through core_, and the menu handlers put that
// state in order before the modal call.
void MainScreen::SelectTransducer1Click()
{
    if (core_.run.runInProgress) return;
    // The timer is stopped and the button caption set back before the modal call, so the window
    // does not open with the timer still enabled.
    core_.surface.setEnabled(cdncontrol::MonitorTimer, false);
    core_.surface.setText(cdncontrol::ContinuousButton, "Continuous");
    windows_.showModal(deviceform::Window);
}

void MainScreen::RemoveCDN1Click()
{
    if (core_.run.runInProgress) return;
    // Compacting comes before saving, and both before the window opens, so the settings are
    // written whatever the operator then does in it.
    CompactCdnLists(core_.StandardCdnList, core_.EnhancedCdnList);
    SaveSettings(core_);
    windows_.showModal(removeform::Window);
}

void MainScreen::RegisterCdnHandlers()
{
    // A dialog's buttons act only while no run is in progress: each may open another
    // modal window or change the setup.
    auto guarded = [this](const char* control, Event event, auto handler) {
        // The flag is read when the event fires, not at registration, so one binding serves
        // before, during and after a run.
        events_.on(control, event, [this, handler] {
            if (!core_.run.runInProgress) handler();
        });
    };
    // Capturing by reference is enough here, as this helper is used only within this function. The
    // inner lambda outlives it and so copies its handler.
    auto device = [&](const char* control, void (InputDeviceSelection::*handler)()) {
        guarded(control, Event::Click, [this, handler] { (deviceSelection_.*handler)(); });
    };
    guarded(deviceform::Window, Event::Activate, [this] { deviceSelection_.FormActivate(); });
    device(deviceform::ResetAllButton, &InputDeviceSelection::ResetAllClick);
    device(deviceform::CdnStandard, &InputDeviceSelection::CdnStandardClick);
    device(deviceform::CdnEnhanced, &InputDeviceSelection::CdnEnhancedClick);
    device(deviceform::Clamp, &InputDeviceSelection::ClampClick);
    device(deviceform::ClampWithProbe, &InputDeviceSelection::ClampWithProbeClick);
    device(deviceform::Bci, &InputDeviceSelection::BciClick);
    device(deviceform::BciWithProbe, &InputDeviceSelection::BciWithProbeClick);
    device(deviceform::CdnConventional, &InputDeviceSelection::CdnConventionalClick);
    device(deviceform::CdnEnhancedMode, &InputDeviceSelection::CdnEnhancedModeClick);
    device(deviceform::ClampConventional, &InputDeviceSelection::ClampConventionalClick);
    device(deviceform::ClampEnhancedMode, &InputDeviceSelection::ClampEnhancedModeClick);
    device(deviceform::BciConventional, &InputDeviceSelection::BciConventionalClick);
    device(deviceform::BciEnhancedMode, &InputDeviceSelection::BciEnhancedModeClick);
    device(deviceform::CdnLoad, &InputDeviceSelection::CdnLoadClick);
    device(deviceform::DoneButton, &InputDeviceSelection::DoneClick);
    device(deviceform::CancelButton, &InputDeviceSelection::CancelClick);

    // The remaining dialogs belong to other classes, which the device helper's member pointer type
    // does not accept, so they call guarded directly.
    guarded(stdcdnform::Window, Event::Activate, [this] { standardCdn_.FormActivate(); });
    guarded(stdcdnform::List, Event::Click, [this] { standardCdn_.ListClick(); });
    guarded(stdcdnform::OkButton, Event::Click, [this] { standardCdn_.OkClick(); });
    guarded(stdcdnform::CancelButton, Event::Click, [this] { standardCdn_.CancelClick(); });

    guarded(enhancedform::Window, Event::Activate, [this] { installCdn_.FormActivate(); });
    guarded(enhancedform::BrowseButton, Event::Click, [this] { installCdn_.BrowseClick(); });
    guarded(enhancedform::InstallButton, Event::Click, [this] { installCdn_.InstallClick(); });
    guarded(enhancedform::ExitButton, Event::Click, [this] { installCdn_.ExitClick(); });

    guarded(removeform::Window, Event::Activate, [this] { removeCdn_.FormActivate(); });
    guarded(removeform::TypeGroup, Event::Click, [this] { removeCdn_.TypeClick(); });
    guarded(removeform::RemoveButton, Event::Click, [this] { removeCdn_.RemoveClick(); });
    guarded(removeform::BackButton, Event::Click, [this] { removeCdn_.BackClick(); });
}

}  // namespace tv82
