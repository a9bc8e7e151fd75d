// The main window's life after the start: activation, paint, the clock, the About
// window and device list, and the close question with the shutdown that follows.
#include "app/Core.h"
#include "app/CoreScopes.h"
#include "app/MainScreen.h"
#include "app/Manual.h"
#include "storage/SettingsFile.h"
#include "text/ClockText.h"

namespace tv82 {

void MainScreen::FormActivate()
{
    // The transducer level grid (0, 3, 5.4, 10, 18 V) never changes: it is a constant of the conversion.
    core_.limits.maxlevel = MaxLevelVolts;
}

void MainScreen::FormPaint()
{
    // The panels are laid out in their places when the window is made; they never move.
    core_.surface.setText(screen::Window, core_.cdnCaption.empty() ? core_.session.windowTitle : core_.cdnCaption);
    core_.graph.PaintMainWindow();
}

void MainScreen::ClocktimerTimer()
{
    core_.session.clockText = FormatClockText(core_.clock.localNow());
    core_.surface.setText("Label14", core_.session.clockText);
    core_.surface.setHint("Label14", "Tempus Fugit");
    core_.surface.setInterval("Clocktimer", screen::ClockPeriodMs);
}

void MainScreen::Exit1Click() { windows_.close(screen::Window); }

void MainScreen::Contents1Click()
{
    // A window opening over a run would take the operator's eyes off it: the manual waits.
    if (core_.run.runInProgress) return;
    windows_.show(manual::Window);
}

void MainScreen::About1Click() { windows_.showModal(aboutbox::Window); }

void MainScreen::System1Click() { windows_.showModal(devicelist::Window); }

void MainScreen::FileSettings1Click() { windows_.showModal(fileform::Window); }

bool MainScreen::FormCloseQuery()
{
    // A close request ends a run as STOP does, output off, before anything waits for the
    // operator. Answered No, the run's own end follows with its message; answered Yes,
    // the program closes without it.
    core_.runs.StopAtOnce();
    // Read and written before the question, so the settings are kept whatever the answer;
    // the panel holds no setup of the operator's before the settings were read.
    if (core_.settings.readFromFile) {
        core_.setupPanel.ValidateStandard();
        SaveSettings(core_);
    }
    if (!core_.operatorBox.confirm("Close " + core_.session.modelName + " ?")) return false;
    core_.runs.SetRunState(RunState::Idle);
    return true;
}

void MainScreen::FormClose()
{
    // No timer may start anything after the close: not the start sequence, not a poll.
    for (const char* timer : {"Clocktimer", "statustimer", "starttimer", "antimer"})
        core_.surface.setEnabled(timer, false);
    core_.run.runActive = false;
    // Output off and the link closed even when link errors have taken the link down;
    // after the link-close frame nothing more is written.
    core_.commands.SafeOutputOff();
    core_.link.Close();
    if (core_.link.OutputMayBeOn()) core_.link.WarnOutputMayBeOn();
}

void MainScreen::EndOnSignal()
{
    // An engineering window left open is closed first: output off, the operator's setup back.
    engineering_.FormClose();
    // As STOP would end the run, without a box: the program is on its way out. A run
    // that has reached its end is only switched off again; it keeps how it ended.
    core_.runs.StopAtOnce();
    SaveSettings(core_);
    FormClose();
}

bool MainScreen::EndRunBeforeTerminalStop()
{
    // A stopped program cannot switch anything off: nothing may stay on while it is stopped.
    core_.runs.StopAtOnce();
    if (core_.run.runActive) return false;
    if (core_.link.OutputMayBeOn() || engineering_.isOpen()) core_.commands.SafeOutputOff();
    return true;
}

}  // namespace tv82
