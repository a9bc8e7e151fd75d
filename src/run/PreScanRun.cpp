#include "run/PreScanRun.h"

#include "app/Core.h"
#include "calibration/CalibrationConversions.h"
#include "link/Protocol.h"
#include "run/Levelling.h"
#include "run/RunControls.h"
#include "run/RunJournal.h"
#include "run/StatusControls.h"
#include "setup/FrequencyPlan.h"

namespace tv82 {

namespace {

constexpr uint8_t DriveReadClockChanges = 5;
constexpr int DriveReadAttempts = 20;  // the reading stops once the count exceeds it

}  // namespace

PreScanRun::PreScanRun(Core& core) : core_(core), runs_(core.runs) {}

void PreScanRun::Run()
{
    runs_.BeginRun();

    core_.surface.setText(control::ErrorText, "");
    core_.surface.setEnabled(runcontrol::PreScanButton, false);
    runs_.ClearPreScan();
    core_.preScan.cdnname = core_.setup.cdnname;
    core_.preScan.cdnfile = core_.setup.cdnfile;
    core_.surface.setChecked(control::StressLevelBox, false);
    core_.surface.setEnabled(control::StressLevelBox, false);
    for (const char* box : runcontrol::ChannelTraceBoxes) core_.surface.setChecked(box, false);
    core_.surface.setChecked(runcontrol::PreScanBox, true);
    core_.preScan.preScanActive = true;
    core_.timing.StartTimer(runs_.runClock, RunClockTicks);
    core_.surface.setEnabled(runcontrol::StopButton, true);
    core_.run.dwellHold = false;
    core_.run.eutFaultNow = false;
    core_.run.runActive = true;
    core_.currentPoint = 1;
    runs_.ClearResults();
    // The pre-scan neither halts on the EUT nor prompts it; the radio groups keep
    // showing the operator's choices until they are clicked again.
    core_.setup.statusindex = 0;
    core_.setup.promptindex = 0;
    core_.journal.BeginPreScan(
        RunStartText(core_), [this] { return PreScanJournalHeader(core_); }, core_.preScan);
    core_.run.stopRequested = false;
    if (runs_.repaint) runs_.repaint();
    runs_.SetRunState(RunState::Starting);
    core_.setupPanel.ShowModeCaption();

    core_.timing.StartTimer(runs_.preScanMonitorTimer, PreScanMonitorFirstTicks);
    core_.status.driveReadback = 0;
    // The output is never switched on for a setup that failed validation.
    const bool valid = runs_.SetupValidForRun();
    // The first frequency of the mode's own plan (the validation has set the single one).
    if (core_.setup.testmode == testmode::Standard) core_.setup.Currentfreq = core_.setup.startfreq;
    if (core_.setup.testmode == testmode::Custom) core_.setup.Currentfreq = core_.setup.customstart;
    if (!valid) {
        runs_.EndWith(endreason::InvalidConditions);
    } else if (!runs_.RefuseFrequency(core_.setup.Currentfreq)) {
        core_.commands.SetOutputControl(true);
        core_.commands.SetFrequency(core_.setup.Currentfreq);
    }
    runs_.RunLoop(*this);
    runs_.EndRun(core_.run.endReason);
}

void PreScanRun::AtExit()
{
    // TEST is offered over the entries measured, if there are any.
    core_.setupPanel.UpdateTestTypeControls();
    core_.surface.setEnabled(control::StressLevelBox, true);
}

void PreScanRun::CheckBeforePass()
{
    if (core_.timing.TimerExpired(runs_.preScanMonitorTimer)) {
        // EUT faults are shown, but never stop a pre-scan.
        core_.replies.RequestAnalogueValues();
        core_.monitor.UpdateChannelLamps();
        core_.timing.StartTimer(runs_.preScanMonitorTimer, PreScanMonitorTicks);
    }
    // A table filled at the sweep's last point has ended normally already.
    if (core_.preScan.preScanCount >= PreScanCapacity && runs_.State() != RunState::Ending)
        runs_.EndWith(endreason::ResultLimit);
}

void PreScanRun::HandleState(RunState state)
{
    switch (state) {
        case RunState::Starting:
            Starting();
            break;
        case RunState::NextPoint:
            NextPoint();
            break;
        case RunState::Settling:
            Settling();
            break;
        case RunState::ReadDrive:
            ReadDrive();
            break;
        case RunState::Ending:
            Ending();
            break;
        default:
            break;
    }
}

int PreScanRun::PlannedPoints() const
{
    return tv82::PlannedPoints(core_.setup, PreScanCapacity);
}

// The entry being levelled follows those stored.
PointProgress PreScanRun::Progress() const
{
    const int stored = core_.preScan.preScanCount;
    return {stored + 1, stored};
}

void PreScanRun::Starting()
{
    core_.run.endReason = endreason::Ended;
    core_.replies.PollStatus();
    SendPoint(RunState::Starting, PreparePoint(false));
}

void PreScanRun::NextPoint()
{
    // Reached from the last point only when the operator gave it up ("No" to the
    // cannot-reach question): the sweep has no next point and has ended normally.
    if (runs_.lastPoint) {
        runs_.EndWith(endreason::PreScanComplete);
        return;
    }
    core_.run.endReason = endreason::Ended;
    runs_.WatchPointFrames();
    core_.replies.PollStatus();
    SendPoint(RunState::NextPoint, PreparePoint(true));
}

bool PreScanRun::PreparePoint(bool step)
{
    TestSetup& setup = core_.setup;
    float levelVolts = 0;
    switch (setup.testmode) {
        case testmode::Standard:
        case testmode::Custom: {
            const bool custom = setup.testmode == testmode::Custom;
            if (custom)
                core_.setupPanel.ValidateCustom();
            else
                core_.setupPanel.ValidateStandard();
            if (step) {
                SweepStep next = custom
                                     ? StepFrequency(setup.Currentfreq, setup.customend, setup.customstepsize)
                                     : StepFrequency(setup.Currentfreq, setup.endfreq, setup.stepsize);
                setup.Currentfreq = next.frequencyMHz;
                if (next.lastPoint) runs_.lastPoint = true;
            } else if (custom) {
                setup.Currentfreq = setup.customstart;
            }
            runs_.ShowFrequency();
            levelVolts = static_cast<float>(TargetLevel(core_, setup.Currentfreq));
            break;
        }
        case testmode::Single:
            // One frequency at one level: the pre-scan takes it once.
            runs_.lastPoint = true;
            if (step) core_.status.driveReadback = 0;
            core_.setupPanel.ValidateSingle();
            runs_.ShowFrequency();
            if (!step && !setup.autoincrease) core_.surface.setEnabled(control::StressLevelBox, false);
            levelVolts = setup.singlelevel;
            break;
        default:
            return false;
    }
    pointLevelVolts_ = levelVolts;
    core_.run.setPoint = core_.conversions.LevelToSetpoint(levelunit::Volts, levelVolts, setup.Currentfreq);
    return setup.setupvalid;
}

void PreScanRun::SendPoint(RunState from, bool valid)
{
    if (!valid) {
        runs_.EndWith(endreason::InvalidConditions);
        return;
    }
    if (runs_.RefuseFrequency(core_.setup.Currentfreq)) return;
    core_.commands.SetFrequency(core_.setup.Currentfreq);
    SendSetPoint(core_, core_.run.setPoint);
    core_.timing.StartTimer(runs_.settleTimer, SettleTicks);
    core_.run.levelling = true;
    runs_.MoveFrom(from, RunState::Settling);
}

void PreScanRun::Settling()
{
    core_.replies.PollStatus();
    core_.replies.PollStatus();
    if (runs_.State() != RunState::Settling) return;
    if (core_.run.stopRequested || core_.run.levelling || !core_.timing.TimerExpired(runs_.settleTimer))
        return;
    if (runs_.PointFramesFailed()) {
        // A frame of this point was not taken: the drive read now would belong to some
        // other frequency or level. The point is sent again and levelled afresh.
        runs_.WatchPointFrames();
        core_.commands.SetOutputControl(true);
        SendPoint(RunState::Settling, true);
        return;
    }
    core_.status.driveReplySeen = false;
    readAttempts_ = 0;
    runs_.MoveFrom(RunState::Settling, RunState::ReadDrive);
}

void PreScanRun::ReadDrive()
{
    core_.link.SendCommand(protocol::DriveReadbackRequest);
    // The count carries over, so a later pass sends the request again and reads once.
    do {
        core_.link.WaitClockChanges(DriveReadClockChanges, true);
        core_.link.ReadReplies();
        ++readAttempts_;
    } while (!core_.status.driveReplySeen && readAttempts_ <= DriveReadAttempts);

    // The operator may have abandoned this point meanwhile: it gets no entry.
    const bool abandoned = runs_.State() == RunState::NextPoint;
    if (core_.status.driveReplySeen && !abandoned) {
        PreScanTable& table = core_.preScan;
        // A drive of 0 says the instrument did not level here: it is no entry a test may
        // replay (it would pass with no stress applied), and the pre-scan ends below.
        if (core_.status.driveReadback != 0 && table.preScanCount < PreScanCapacity) {
            table.preScanCount = static_cast<uint16_t>(table.preScanCount + 1);
            table[table.preScanCount] =
                PreScanEntry{core_.setup.Currentfreq, core_.status.driveReadback, pointLevelVolts_};
            core_.journal.RecordEntry(table.preScanCount);
        }
        if (runs_.redrawDisplays) runs_.redrawDisplays();
        if (runs_.lastPoint) {
            if (runs_.State() == RunState::ReadDrive) runs_.EndWith(endreason::PreScanComplete);
        } else {
            runs_.MoveFrom(RunState::ReadDrive, RunState::NextPoint);
        }
    }
    if (core_.status.driveReadback == 0) runs_.EndWith(endreason::SetpointNotReached);
}

void PreScanRun::Ending()
{
    core_.surface.setEnabled(control::StressLevelBox, true);
    if (runs_.repaint) runs_.repaint();
    runs_.SetRunState(RunState::Idle);
    core_.setup.prescanmode = core_.setup.testmode;
    core_.surface.setText(runcontrol::DwellSeconds, "0.0");
    runs_.loopExit = true;
}

}  // namespace tv82
