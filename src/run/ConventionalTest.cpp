#include "run/ConventionalTest.h"

#include <string>

#include "app/Core.h"
#include "link/Protocol.h"
#include "run/Levelling.h"
#include "run/RunControls.h"
#include "run/StatusControls.h"
#include "text/SetupText.h"

namespace tv82 {

namespace {

constexpr int LastDwellPoint = 1995;  // a point beyond it is not tested
constexpr uint8_t AfterDwellClockChanges = 1;
constexpr uint8_t AfterModulationOffClockChanges = 18;

}  // namespace

ConventionalTest::ConventionalTest(Core& core) : core_(core), runs_(core.runs) {}

void ConventionalTest::Run()
{
    runs_.StartTest(runcontrol::ConventionalTestButton, false);

    // The output is never switched on for a setup that failed validation, nor for a
    // pre-scan with nothing to replay, nor for one the validated setup would not level
    // the same (the validation reads the fields afresh).
    const bool valid = core_.preScan.preScanCount > 0 && runs_.SetupValidForRun();
    const PreScanMisfit misfit =
        valid ? PreScanMisfitOf(core_.setup, core_.targetline, core_.preScan) : PreScanMisfit::None;
    if (!valid) {
        runs_.EndWith(endreason::InvalidConditions);
    } else if (misfit != PreScanMisfit::None) {
        core_.operatorBox.warning(PreScanMisfitText(misfit) + ". Run the pre-scan again.");
        runs_.EndWith(endreason::InvalidConditions);
    } else if (!runs_.RefuseFrequency(core_.preScan[1].frequencyMHz)) {
        core_.commands.SetOutputControl(true);
        runs_.lastPoint = false;
        core_.preScan.preScanActive = false;
        core_.timing.StartTimer(runs_.runClock, RunClockTicks);
        core_.link.SendCommand(protocol::MeasurementStartAcquisition);
        core_.setup.Currentfreq = core_.preScan[1].frequencyMHz;
        core_.commands.SetFrequency(core_.setup.Currentfreq);
    }
    runs_.RunLoop(*this);
}

void ConventionalTest::CheckBeforePass()
{
    // The test replays exactly the table's entries: the last entry is the last point.
    // A sweep's finish ends it too, so a finish stored twice is not dwelt on twice.
    const TestSetup& setup = core_.setup;
    if (setup.testmode == testmode::Standard || setup.testmode == testmode::Custom) {
        float finish = setup.testmode == testmode::Custom ? setup.customend : setup.endfreq;
        if (core_.currentPoint >= core_.preScan.preScanCount || setup.Currentfreq >= finish)
            runs_.lastPoint = true;
    }
    if (core_.eut.HaltRequested()) runs_.EndWith(endreason::EutFailure);
}

void ConventionalTest::HandleState(RunState state)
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
        case RunState::StartDwell:
            StartDwell();
            break;
        case RunState::Dwelling:
            Dwelling();
            break;
        case RunState::Ending:
            runs_.HandleEnding();
            break;
        default:
            break;
    }
}

int ConventionalTest::PlannedPoints() const
{
    return core_.preScan.preScanCount;
}

PointProgress ConventionalTest::Progress() const
{
    return runs_.TestProgress();
}

void ConventionalTest::Starting()
{
    runs_.ShowFrequency();
    core_.monitor.ResetPeakMarkers();
    core_.run.endReason = endreason::Ended;
    core_.replies.PollStatus();
    core_.surface.setChecked(runcontrol::PreScanBox, false);
    // The pre-scan took the achieved level off the graph; the test shows it again.
    core_.surface.setChecked(control::StressLevelBox, true);
    core_.currentPoint = 1;
    core_.run.levelling = true;
    SetUpPoint(1);
    runs_.MoveFrom(RunState::Starting, RunState::Settling);
}

void ConventionalTest::NextPoint()
{
    // Reached from the last point only when the operator gave it up ("No" to the
    // cannot-reach question): there is no next point, the test has ended.
    if (runs_.lastPoint) {
        runs_.EndWith(endreason::Ended);
        return;
    }
    // A point past the result limit is neither set up nor recorded.
    if (core_.currentPoint >= LastDwellPoint) {
        runs_.EndWith(endreason::ResultLimit);
        return;
    }
    core_.monitor.ResetPeakMarkers();
    core_.currentPoint = static_cast<uint16_t>(core_.currentPoint + 1);
    if (core_.currentPoint >= core_.preScan.preScanCount) runs_.lastPoint = true;
    runs_.MoveFrom(RunState::NextPoint, RunState::Settling);
    runs_.WatchPointFrames();
    SetUpPoint(core_.currentPoint);
    runs_.ShowFrequency();
}

void ConventionalTest::Settling()
{
    core_.replies.PollStatus();
    // Moved on meanwhile (STOP, a fault, the operator abandoning the point): nothing to record.
    if (runs_.State() != RunState::Settling) return;
    if (core_.run.stopRequested || core_.run.levelling) return;
    if (runs_.PointFramesFailed()) {
        // The instrument may not be where the point says: send it there again first.
        runs_.WatchPointFrames();
        core_.commands.SetOutputControl(true);
        SetUpPoint(core_.currentPoint);
        core_.run.levelling = true;
        return;
    }

    core_.surface.setText(runcontrol::DiagnosticsPreScan, std::to_string(core_.status.driveReadback));
    const PreScanEntry& entry = core_.preScan[core_.currentPoint];
    ResultRecord& record = core_.SweepResults[core_.currentPoint];
    record.recordedLevelVolts = static_cast<float>(TargetLevel(core_, entry.frequencyMHz));
    record.frequencyMHz = entry.frequencyMHz;
    core_.run.levelling = true;
    runs_.MoveFrom(RunState::Settling, RunState::StartDwell);
}

void ConventionalTest::StartDwell()
{
    int32_t dwellSeconds =
        core_.setup.testmode == testmode::Custom ? core_.setup.customdwelltime : core_.setup.stddwelltime;
    // Validated as the test started; a dwell the timer cannot count is never dwelt.
    if (dwellSeconds < 0 || dwellSeconds > LongestDwellSeconds) {
        runs_.EndWith(endreason::InvalidConditions);
        return;
    }
    core_.eut.ModulationOn();
    core_.timing.StartTimer(runs_.dwellTimer, DwellTicks(dwellSeconds));
    runs_.MoveFrom(RunState::StartDwell, RunState::Dwelling);
    core_.surface.setText(runcontrol::ActualVolts,
                          FixedPointText(core_.SweepResults[core_.currentPoint].recordedLevelVolts, 1, 2));
}

void ConventionalTest::Dwelling()
{
    core_.replies.PollStatus();
    core_.monitor.DrawMonitorBars();
    core_.eut.EutPrompt(true);
    core_.surface.setText(runcontrol::DwellSeconds,
                          std::to_string(core_.timing.ElapsedSeconds(runs_.dwellTimer)));
    if (!core_.timing.TimerExpired(runs_.dwellTimer) || core_.run.dwellHold || core_.run.stopRequested)
        return;

    // A point is kept for recovery once its dwell is whole: a crash during the dwell
    // must not leave it looking like a point the EUT passed.
    core_.journal.RecordPoint(core_.currentPoint);
    if (runs_.redrawDisplays) runs_.redrawDisplays();
    core_.link.WaitClockChanges(AfterDwellClockChanges, true);
    core_.eut.ModulationOff();
    core_.link.WaitClockChanges(AfterModulationOffClockChanges, true);
    runs_.MoveFrom(RunState::Dwelling, runs_.lastPoint ? RunState::Ending : RunState::NextPoint);
}

void ConventionalTest::SetUpPoint(int n)
{
    if (n < 1 || n > PreScanCapacity) return;
    const PreScanEntry& entry = core_.preScan[n];
    // An entry outside the instrument's range ends the test before anything of it is
    // sent; it is never dwelt on at the previous point's frequency and drive.
    if (runs_.RefuseFrequency(entry.frequencyMHz)) return;
    core_.commands.SetFrequency(entry.frequencyMHz);
    SendFixedDrive(core_, entry.driveValue);
    core_.setup.Currentfreq = entry.frequencyMHz;
}

}  // namespace tv82
