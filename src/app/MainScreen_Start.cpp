// The start sequence: find the devices behind the adapter, open the link to the
// instrument, and bring the main window into its first state. "Re Connect" runs it again.
#include <array>
#include <string>

#include "app/Core.h"
#include "app/CoreScopes.h"
#include "app/DeviceIdentity.h"
#include "app/InstrumentTimeoutSetting.h"
#include "app/MainScreen.h"
#include "calibration/CalibrationFile.h"
#include "link/Protocol.h"
#include "storage/SettingsFile.h"
#include "text/SetupText.h"

namespace tv82 {

namespace {
constexpr uint8_t SerialNotFound = 1;
constexpr uint8_t ConfigurationError = 3;
constexpr uint8_t PortReadError = 11;
constexpr uint8_t ConnectionError = 20;
constexpr uint8_t EnumerationWaitClockChanges = 5;
constexpr uint8_t StartupWaitClockChanges = 5;
// The bottom panel's workflow arrow: a right arrow in the label's symbol font.
constexpr char WorkflowArrow = '\xE8';
// Level control at rest, sent once the window is up.
constexpr const char* StartupLevelFrame = "01,09,49,81,00,00,00,00,00,00,04";
}  // namespace

bool MainScreen::Closing() const
{
    return core_.link.closed();
}

// The sequence pumps messages while it waits, and the program may be closed meanwhile:
// after every wait it stops when it is, so nothing runs on behind a closed window.
void MainScreen::StartSequence()
{
    Surface& surface = core_.surface;
    if (Closing()) return;
    const bool firstStart = !core_.session.startupDone;
    // A stopped timer keeps the sequence from starting again inside itself.
    surface.setEnabled("starttimer", false);
    surface.setVisible("Button11", false);
    surface.setText("Label79", std::string(1, WorkflowArrow));

    deviceList_.ClearRows();
    if (!core_.session.startupDone) {
        LoadSettings(core_);
        core_.runs.SetInstrumentTimeout(InstrumentTimeoutSetting(core_.storageLocations, core_.operatorBox));
        // The settings tick a modulation choice; its texts follow it.
        core_.eut.ShowModulationChoice();
        // The stored range and channel-active bits show at once, not only from the next paint.
        core_.graph.ShowPlotRange();
        core_.graph.ApplyActiveChannelBits();
    }
    core_.session.instrumentHandle = 0;
    EnumerateDevices();
    if (Closing()) return;
    core_.session.windowTitle = "Corvane Divirozoduv Ltd - " + core_.session.modelName + "  v" + std::string(SoftwareVersion, 4);

    if (core_.session.instrumentHandle != 0) {
        ConnectInstrument();
        if (Closing()) return;
    } else {
        core_.link.instrumentPresent = false;
    }
    if (!core_.link.instrumentPresent) {
        surface.setVisible("Button11", true);
        core_.link.ReportLinkError(ConnectionError);
    }
    core_.replies.UpdateStatusLamps();

    if (core_.link.instrumentPresent) {
        core_.replies.PollStatus();
        if (Closing()) return;
        surface.setInterval("statustimer", screen::StatusPollMs);
        surface.setEnabled("statustimer", true);
        for (const char* button : {"Button3", "Button10", "Button6", "Button7"}) surface.setEnabled(button, true);
        const bool calibrated = core_.commands.RequestCalibrationData();
        if (Closing()) return;
        if (!calibrated && !LoadCalibrationFile(core_.calibration, core_.settings.userdatapath, core_.operatorBox))
            core_.operatorBox.warning(CalibrationFileMissingText);
    }

    surface.setText("Label67", FormatDuration(0));
    surface.setVisible("setuppanel", true);
    surface.setText("Label16", "STANDARD SETTINGS");
    core_.setupPanel.ShowModeCaption();
    core_.setupPanel.ShowSetup();
    windows_.resizeAndCentre(screen::Window, screen::MainWidthPx, screen::MainHeightPx);
    core_.setup.testmode = testmode::Standard;
    core_.setupPanel.SelectMode();
    core_.monitor.ResetPeakMarkers();
    surface.setText("Label50", "");

    if (!core_.session.startupDone) windows_.close(screen::Splash);
    core_.status.replyFlags = {};
    core_.session.startupDone = true;

    core_.link.SendCommand(StartupLevelFrame);
    core_.commands.SetOutputControl(false);
    if (firstStart && offerRecoveryAtStart) OfferRecovery();
}

void MainScreen::EnumerateDevices()
{
    for (uint8_t instance = 0; instance <= screen::LastInstance; ++instance) {
        const int32_t handle = core_.adapter.OpenDeviceInstance(screen::DeviceClass, instance);
        if (handle < 0) continue;
        deviceList_.WriteNumber(instance, instance);
        deviceList_.WriteHandle(instance, handle);
        const auto unsignedHandle = static_cast<uint32_t>(handle);
        if (!core_.adapter.ConfigIoPorts(unsignedHandle, screen::EnumerationPortMask))
            core_.link.ReportLinkError(ConfigurationError);
        uint32_t portValue = 0;
        if (core_.adapter.ReadIoPorts(unsignedHandle, &portValue)) {
            IdentifyDevice(instance, handle, portValue & IdentityMask);
        } else {
            core_.link.ReportLinkError(PortReadError);
        }
        core_.link.WaitClockChanges(EnumerationWaitClockChanges, true);
        if (Closing()) return;
    }
}

void MainScreen::IdentifyDevice(uint8_t instance, int32_t handle, uint32_t identityCode)
{
    // The adapter writes up to 9 characters; the extra byte keeps the text terminated.
    std::array<char, 10> buffer{};
    const bool serialRead = core_.adapter.GetSerialId(static_cast<uint32_t>(handle), buffer.data());
    const std::string serial = serialRead ? std::string(buffer.data()) : std::string();

    const DeviceModel model = ModelForIdentity(identityCode);
    switch (model) {
    case DeviceModel::Unknown:
        core_.operatorBox.warning("Unknown USB Device Found. Corvane Ident = " + std::to_string(identityCode) +
                                  " Serial ID " + serial);
        return;
    case DeviceModel::Alder:
    case DeviceModel::Birch:
        core_.session.modelName = ModelName(model);
        core_.limits.minfrequency = screen::NarrowMinFrequencyMHz;
        core_.session.instrumentSerial = serial;
        if (!serialRead) core_.link.ReportLinkError(SerialNotFound);
        deviceList_.WriteDevice(instance, ModelName(model), serial);
        return;
    case DeviceModel::Instrument:
        core_.session.instrumentHandle = handle;
        core_.session.instrumentSerial = serial;
        if (!serialRead) core_.link.ReportLinkError(SerialNotFound);
        deviceList_.WriteDevice(instance, ModelName(model), serial);
        return;
    case DeviceModel::Cedar:
        deviceList_.WriteDevice(instance, ModelName(model), serial);
        return;
    case DeviceModel::Damson:
        deviceList_.WriteNumber(instance, handle);
        if (serialRead) deviceList_.WriteDevice(instance, ModelName(model), serial);
        return;
    case DeviceModel::Elder:
    case DeviceModel::Fennel:
        if (serialRead) deviceList_.WriteDevice(instance, ModelName(model), serial);
        return;
    }
}

void MainScreen::ConnectInstrument()
{
    if (!core_.adapter.ConfigIoPorts(static_cast<uint32_t>(core_.session.instrumentHandle), screen::InstrumentPortMask))
        core_.operatorBox.warning("RF I/O Error");
    // The link must count as up before the first start frame, or the frames would not be sent at all.
    core_.link.instrumentPresent = true;
    core_.link.SendCommand(protocol::LinkOpenFrame);
    core_.link.WaitClockChanges(StartupWaitClockChanges, true);
    core_.link.SendCommand(protocol::VersionRequest);
    core_.link.ReadReplies();
    // Link errors in the exchanges above must not leave a found instrument unusable.
    core_.link.instrumentPresent = true;
    core_.link.SendCommand(protocol::StartupFrame);
    core_.replies.UpdateStatusLamps();
    core_.commands.SetLevelControl(0, 0, 0);
    core_.link.ArmEmergencyStop(core_.setup.testtype);
}

void MainScreen::Button11Click()
{
    core_.surface.setEnabled("starttimer", true);
    // The error panel clears as with its own "Clear" button.
    core_.statusPanel.Button12Click();
}

}  // namespace tv82
