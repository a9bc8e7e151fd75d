#include "run/EnhancedTest.h"

#include <string>

#include "app/CalibrationOfCore.h"
#include "app/Core.h"
#include "calibration/TransducerSetpoint.h"
#include "link/Protocol.h"
#include "run/Levelling.h"
#include "run/RunControls.h"
#include "run/StatusControls.h"
#include "setup/FrequencyPlan.h"
#include "text/SetupText.h"

namespace tv82 {

namespace {

constexpr int LastDwellPoint = 1995;  // a point beyond it is not tested
constexpr uint8_t MeasureReplyClockChanges = 5;
constexpr uint8_t AfterDwellClockChanges = 1;
constexpr uint8_t AfterModulationOffClockChanges = 18;
// A Single staircase level this far above its end level is past the end.
constexpr double EndLevelMargin = 1.0001;

}  // namespace

EnhancedTest::EnhancedTest(Core& core) : core_(core), runs_(core.runs) {}

void EnhancedTest::Run()
{
    runs_.StartTest(runcontrol::EnhancedTestButton, true);

    runs_.lastPoint = false;
    core_.preScan.preScanActive = false;
    runs_.loopExit = false;
    levelSteps_ = 1;
    // "Total" counts from this run even when it ends before its first point.
    core_.timing.StartTimer(runs_.runClock, RunClockTicks);
    // The output is never switched on for a setup that failed validation.
    const bool valid = runs_.SetupValidForRun();
    // The first frequency of the mode's own plan (the validation has set the single one).
    if (core_.setup.testmode == testmode::Standard) core_.setup.Currentfreq = core_.setup.startfreq;
    if (core_.setup.testmode == testmode::Custom) core_.setup.Currentfreq = core_.setup.customstart;
    if (!valid) {
        runs_.EndWith(endreason::InvalidConditions);
    } else if (!runs_.RefuseFrequency(core_.setup.Currentfreq)) {
        runs_.WatchPointFrames();
        core_.commands.SetOutputControl(true);
        core_.commands.SetFrequency(core_.setup.Currentfreq);
        core_.eut.EutPrompt(false);
    }
    runs_.RunLoop(*this);
}

void EnhancedTest::CheckBeforePass()
{
    if (core_.currentPoint >= ResultCapacity) runs_.EndWith(endreason::ResultLimit);
    if (core_.eut.HaltRequested()) runs_.EndWith(endreason::EutFailure);
}

int EnhancedTest::PlannedPoints() const
{
    return tv82::PlannedPoints(core_.setup, ResultCapacity);
}

PointProgress EnhancedTest::Progress() const
{
    return runs_.TestProgress();
}

bool EnhancedTest::StepControlsAllowed() const
{
    return !core_.setup.autoincrease;
}

void EnhancedTest::HandleState(RunState state)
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
        case RunState::Measure:
            Measure();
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

ResultRecord& EnhancedTest::Record()
{
    const int point = core_.currentPoint < ResultCapacity ? core_.currentPoint : ResultCapacity;
    return core_.setup.testmode == testmode::Single ? core_.SingleResults[point] : core_.SweepResults[point];
}

void EnhancedTest::Starting()
{
    TestSetup& setup = core_.setup;
    core_.monitor.ResetPeakMarkers();
    core_.run.endReason = endreason::Ended;
    core_.replies.PollStatus();
    core_.surface.setChecked(runcontrol::PreScanBox, false);
    core_.currentPoint = 1;
    pointDwelt_ = false;
    core_.run.levelling = true;

    switch (setup.testmode) {
        case testmode::Standard:
            core_.setupPanel.ValidateStandard();
            setup.Currentfreq = setup.startfreq;
            break;
        case testmode::Single:
            // Takes the frequency from its field, and starts a staircase at its start level.
            core_.setupPanel.ValidateSingle();
            if (!setup.autoincrease) core_.surface.setEnabled(control::StressLevelBox, false);
            break;
        case testmode::Custom:
            core_.setupPanel.ValidateCustom();
            setup.Currentfreq = setup.customstart;
            break;
        default:
            setup.setupvalid = false;
            break;
    }
    runs_.ShowFrequency();
    if (!setup.setupvalid) {
        runs_.EndWith(endreason::InvalidConditions);
        return;
    }
    core_.timing.StartTimer(runs_.runClock, RunClockTicks);
    SetUpEnhancedPoint(true);
    core_.timing.StartTimer(runs_.settleTimer, SettleTicks);
    if (!core_.run.stopRequested) runs_.MoveFrom(RunState::Starting, RunState::Settling);
}

void EnhancedTest::NextPoint()
{
    // Reached from the last point only when the operator gave it up ("No" to the
    // cannot-reach question): there is no next point, the test has ended.
    if (runs_.lastPoint) {
        runs_.EndWith(endreason::Ended);
        return;
    }
    core_.monitor.ResetPeakMarkers();
    core_.eut.EutPrompt(false);
    core_.surface.setText(runcontrol::DwellSeconds, "0.0");
    // The setup as it stood at the last check: invalid ends the run before anything more is sent.
    if (!core_.setup.setupvalid) {
        runs_.EndWith(endreason::InvalidConditions);
        runs_.HandleEnding();
        return;
    }
    core_.setupPanel.ValidateStandard();
    core_.replies.PollStatus();
    if (runs_.State() != RunState::NextPoint) return;
    // A point past the result limit is neither set up nor recorded.
    if (core_.currentPoint >= LastDwellPoint) {
        runs_.EndWith(endreason::ResultLimit);
        return;
    }

    TestSetup& setup = core_.setup;
    if (setup.testmode == testmode::Single) {
        runs_.ShowFrequency();
        // A Single point gets a record of its own for its level, its dwell's EUT verdict
        // and channel extremes alike. A point given up before its dwell (a "No" to the
        // cannot-reach question) was never measured as set up: it leaves no record, and
        // the next point takes its place.
        if (pointDwelt_)
            core_.currentPoint = static_cast<uint16_t>(core_.currentPoint + 1);
        else
            Record() = ResultRecord{};
        pointDwelt_ = false;
        if (setup.autoincrease) {
            const LevelStep level =
                AutoIncreaseLevel(setup.startlevel, setup.steplevel, setup.endlevel, levelSteps_);
            ++levelSteps_;
            setup.singlelevel = level.levelVolts;
            if (level.lastLevel) runs_.lastPoint = true;
        }
    } else if (!StepSweep()) {
        // The sweep stood on its finish frequency already: measuring it again would never end.
        runs_.MoveFrom(RunState::NextPoint, RunState::Ending);
        return;
    }
    runs_.MoveFrom(RunState::NextPoint, RunState::Settling);
    runs_.WatchPointFrames();
    SetUpEnhancedPoint(true);
    core_.timing.StartTimer(runs_.settleTimer, SettleTicks);
}

bool EnhancedTest::StepSweep()
{
    TestSetup& setup = core_.setup;
    const bool custom = setup.testmode == testmode::Custom;
    const float finishMHz = custom ? setup.customend : setup.endfreq;
    const float stepPercent = custom ? setup.customstepsize : setup.stepsize;
    if (!(setup.Currentfreq < finishMHz) || !core_.run.runActive) return false;
    const SweepStep next = StepFrequency(setup.Currentfreq, finishMHz, stepPercent);
    setup.Currentfreq = next.frequencyMHz;
    if (next.lastPoint) runs_.lastPoint = true;
    runs_.ShowFrequency();
    core_.currentPoint = static_cast<uint16_t>(core_.currentPoint + 1);
    return true;
}

void EnhancedTest::SetUpEnhancedPoint(bool sendFrequency)
{
    TestSetup& setup = core_.setup;
    const float f = setup.Currentfreq;
    // A frequency outside the instrument's range ends the run before anything of the
    // point is sent.
    if (runs_.RefuseFrequency(f)) return;
    double setLevel = 0;
    switch (setup.testmode) {
        case testmode::Standard:
        case testmode::Custom:
            setLevel = TargetLevel(core_, f);
            break;
        case testmode::Single:
            if (setup.autoincrease && !(setup.singlelevel <= setup.endlevel * EndLevelMargin)) {
                core_.run.stopRequested = true;
                runs_.SetRunState(RunState::Ending);
                return;
            }
            setLevel = setup.singlelevel;
            break;
        default:
            return;
    }
    pointLevelVolts_ = static_cast<float>(setLevel);
    core_.run.setPoint = TransducerSetpoint(core_, setLevel, f);
    SendSetPoint(core_, core_.run.setPoint);
    // The set level is held where the Standard and Custom stress level is kept.
    setup.setpoint = static_cast<float>(setLevel);
    core_.surface.setText(runcontrol::TargetVolts, FixedPointText(setLevel, 1, 2));
    if (sendFrequency) core_.commands.SetFrequency(f);
}

void EnhancedTest::Settling()
{
    core_.replies.PollStatus();
    core_.timing.StartTimer(runs_.measureTimeout, MeasureTimeoutTicks);
    if (!core_.run.stopRequested && !core_.run.levelling && core_.timing.TimerExpired(runs_.settleTimer) &&
        !SentAgainAfterFailedFrames(RunState::Settling))
        runs_.MoveFrom(RunState::Settling, RunState::Measure);
    // Every pass asks the instrument afresh whether it has finished levelling.
    core_.run.levelling = true;
}

bool EnhancedTest::SentAgainAfterFailedFrames(RunState from)
{
    if (!runs_.PointFramesFailed()) return false;
    // A frame of this point was not taken: what the instrument measures now belongs to
    // some other frequency or level. The point is sent again and levelled afresh.
    runs_.WatchPointFrames();
    runs_.MoveFrom(from, RunState::Settling);
    core_.commands.SetOutputControl(true);
    SetUpEnhancedPoint(true);
    core_.timing.StartTimer(runs_.settleTimer, SettleTicks);
    core_.run.levelling = true;
    return true;
}

void EnhancedTest::Measure()
{
    core_.replies.PollStatus();
    if (runs_.State() != RunState::Measure) return;
    if (core_.run.stopRequested || core_.run.levelling) return;

    core_.status.driveReadback = 0;
    core_.link.SendCommand(protocol::MeasurementGetData);
    core_.link.WaitClockChanges(MeasureReplyClockChanges, true);
    core_.link.ReadReplies();
    core_.surface.setText(runcontrol::DiagnosticsPreScan, std::to_string(core_.status.driveReadback));
    // Moved on meanwhile (STOP, the operator abandoning the point): nothing to record.
    if (runs_.State() != RunState::Measure) return;
    if (SentAgainAfterFailedFrames(RunState::Measure)) return;

    ResultRecord& record = Record();
    record.recordedLevelVolts = record.liveLevelVolts;
    record.frequencyMHz = core_.setup.Currentfreq;
    record.setLevelVolts = pointLevelVolts_;
    core_.surface.setText(runcontrol::ActualVolts, FixedPointText(record.recordedLevelVolts, 1, 2));

    const bool measured = core_.status.driveReadback > 0 || core_.timing.TimerExpired(runs_.measureTimeout);
    if (measured && !core_.run.stopRequested) runs_.MoveFrom(RunState::Measure, RunState::StartDwell);
}

void EnhancedTest::StartDwell()
{
    TestSetup& setup = core_.setup;
    core_.eut.ModulationOn();
    int32_t dwellSeconds = setup.stddwelltime;
    if (setup.testmode == testmode::Single) {
        setup.singlechanged = false;
        dwellSeconds = setup.singledwelltime;
    } else if (setup.testmode == testmode::Custom) {
        dwellSeconds = setup.customdwelltime;
    }
    core_.timing.StartTimer(runs_.dwellTimer, DwellTicks(dwellSeconds));
    pointDwelt_ = true;
    if (!core_.run.stopRequested) runs_.MoveFrom(RunState::StartDwell, RunState::Dwelling);
}

void EnhancedTest::Dwelling()
{
    const TestSetup& setup = core_.setup;
    core_.replies.PollStatus();
    core_.monitor.DrawMonitorBars();
    core_.eut.EutPrompt(true);
    core_.surface.setText(runcontrol::DwellSeconds,
                          std::to_string(core_.timing.ElapsedSeconds(runs_.dwellTimer)));

    const bool expired = core_.timing.TimerExpired(runs_.dwellTimer);
    const bool stop = core_.run.stopRequested;
    bool leave = false;
    if (setup.testmode != testmode::Single) {
        leave = expired && !core_.run.dwellHold && !stop;
    } else if (setup.autoincrease) {
        leave = expired || setup.singlechanged || stop;
    } else {
        // A manual point dwells until the operator steps the frequency or the level.
        leave = setup.singlechanged || stop;
    }
    if (!leave) return;

    // Kept for recovery once the dwell is whole (see the conventional test).
    core_.journal.RecordPoint(core_.currentPoint);
    if (runs_.redrawDisplays) runs_.redrawDisplays();
    core_.link.WaitClockChanges(AfterDwellClockChanges, true);
    core_.eut.ModulationOff();
    core_.link.WaitClockChanges(AfterModulationOffClockChanges, true);
    runs_.MoveFrom(RunState::Dwelling, runs_.lastPoint ? RunState::Ending : RunState::NextPoint);
}

}  // namespace tv82
