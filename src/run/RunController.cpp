#include "run/RunController.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/Core.h"
#include "run/ConventionalTest.h"
#include "run/EndReasons.h"
#include "run/EnhancedTest.h"
#include "run/Levelling.h"
#include "run/PreScanRun.h"
#include "run/RunControls.h"
#include "run/RunJournal.h"
#include "run/StatusControls.h"
#include "setup/ValuesInRange.h"
#include "text/SetupText.h"

namespace tv82 {

namespace {
constexpr const char* ControlErrorText = "The Run has Ended. Control Error.";
}  // namespace

RunController::RunController(Core& core) : core_(core), lock_(core.surface)
{
    // The run buttons, SINGLE and its menu item follow the test type and the pre-scan;
    // the single-frequency fields follow "Use Auto Increase".
    lock_.addEnableRule([this] {
        core_.setupPanel.UpdateTestTypeControls();
        core_.setupPanel.ShowAutoIncreaseFields();
    });
}

RunState RunController::State() const
{
    return core_.run.runState;
}

void RunController::SetRunState(RunState state)
{
    core_.run.runState = state;
    ShowPhase();
}

void RunController::ShowPhase()
{
    core_.surface.setText(runcontrol::DiagnosticsPhase, std::to_string(static_cast<uint32_t>(State())));
}

void RunController::EndRun(uint32_t reason)
{
    // A run ends once: ending it again (the loop's own end after an immediate one)
    // switches off again but keeps the first end's reason and shows nothing more.
    const bool repeated = runEnded_;
    runEnded_ = true;
    if (!repeated) core_.run.endReason = reason;

    LeaveInstrumentSafe();
    core_.journal.EndRun(core_.run.endReason, core_.currentPoint);
    if (core_.link.closed()) return;

    if (!repeated && beep) beep();
    core_.surface.setText(runcontrol::PreScanButton, "PRE-SCAN");
    core_.surface.setText(runcontrol::DwellButton, "DWELL");
    core_.surface.setText(runcontrol::ActualVolts, "0.0");
    core_.surface.setText(runcontrol::TargetVolts, "0.0");
    core_.replies.UpdateStatusLamps();
    if (!repeated) ShowEnd(reason);
    if (core_.link.OutputMayBeOn()) core_.link.WarnOutputMayBeOn();
    if (std::string problem = core_.journal.TakeProblem(); !problem.empty()) core_.operatorBox.warning(problem);
}

void RunController::LeaveInstrumentSafe()
{
    // Output off takes the EUT prompt off with it. The prompt's own "off" frame would
    // switch the output on (prompt off, output on) for a moment: not at the end of a run,
    // which may never have switched the output on, or may end on an amplifier fault.
    core_.surface.setColour(control::EutPromptLamp, colour::ButtonFace);
    // Written whatever link errors did: the bus may well be back.
    core_.commands.SafeOutputOff();
    core_.commands.SafeZeroOutput();
    core_.commands.SafeZeroOutput();
    core_.run.stopRequested = true;
    core_.run.runActive = false;
}

void RunController::ShowEnd(uint32_t reason)
{
    if (auto code = EndErrorCode(reason)) {
        // Invalid conditions are the setup's fault, not the link's: shown, not counted.
        if (reason == endreason::InvalidConditions)
            core_.link.ShowLinkError(*code);
        else
            core_.link.ReportLinkError(*code);
        // STOP stays enabled as the way back, but the run is over: the buttons follow now.
        UpdateRunButtons();
        return;
    }
    if (reason == endreason::ControlError || reason == endreason::LinkLost) {
        // The status panel already says why (the link's error) or is told now.
        if (reason == endreason::ControlError) ShowEndError(controlError_);
        core_.surface.setEnabled(runcontrol::StopButton, false);
        UpdateRunButtons();
        return;
    }
    const std::string message = endText_.empty() ? EndMessage(reason) : endText_;
    if (EndsOnFault(reason)) {
        ShowEndError(message);
    } else {
        core_.surface.setText(control::ErrorText, message);
        core_.surface.setColour(control::ErrorPanel, colour::Lime);
    }
    core_.operatorBox.confirmOk(message);
    if (repaint) repaint();
    core_.surface.setEnabled(runcontrol::StopButton, false);
    UpdateRunButtons();
}

void RunController::ShowEndError(const std::string& text)
{
    core_.surface.setVisible(control::ErrorCaption, true);
    core_.surface.setText(control::ErrorText, text);
    core_.surface.setVisible(control::ErrorText, true);
    core_.surface.setVisible(control::ClearButton, true);
    core_.surface.setColour(control::ErrorPanel, colour::Red);
}

void RunController::ClearResults()
{
    core_.SweepResults.records.fill(ResultRecord{});
    core_.SingleResults.records.fill(ResultRecord{});
    core_.trackers = ChannelTrackers{};
    core_.surface.setText(runcontrol::TotalTime, FormatDuration(0));
    core_.surface.setText(runcontrol::FileName, "");
    core_.journal.ResultsReplaced();
}

void RunController::ClearPreScan()
{
    core_.preScan.preScanCount = 0;
    core_.preScan.entries.fill(PreScanEntry{});
    core_.preScan.cdnname.clear();
    core_.preScan.cdnfile.clear();
    for (auto& record : core_.SweepResults.records) {
        record.eutFault = 0;
        record.faultedChannels = {};
    }
    core_.surface.setEnabled(runcontrol::ConventionalTestButton, false);
    core_.setup.prescanmode = 0;
    core_.journal.PreScanReplaced();
}

void RunController::UpdateRunButtons()
{
    // While the start handler still runs, the run buttons stay locked; the lock's end
    // brings them back by the same rule.
    if (lock_.Locked()) return;
    core_.setupPanel.UpdateTestTypeControls();
}

void RunController::button2click()
{
    if (core_.run.runInProgress) return;
    PreScanRun preScan(core_);
    Guarded([&preScan] { preScan.Run(); });
    preScan.AtExit();
    NoteRunOver(true);
}

void RunController::Button15Click()
{
    if (core_.run.runInProgress) return;
    if (core_.preScan.preScanCount > 0) {
        if (PreScanMisfit misfit = PreScanMisfitOf(core_.setup, core_.targetline, core_.preScan);
            misfit != PreScanMisfit::None) {
            RefuseStart(PreScanMisfitText(misfit) + ". Run the pre-scan again.");
            return;
        }
    }
    if (auto unlevelled = UnlevelledEntry(core_.preScan)) {
        RefuseStart("The pre-scan values hold no drive for " +
                    FrequencyFixed3(core_.preScan[*unlevelled].frequencyMHz) +
                    " MHz: the instrument did not level there. Run the pre-scan again.");
        return;
    }
    Guarded([this] { ConventionalTest(core_).Run(); });
    FinishTest();
    NoteRunOver(false);
}

void RunController::Button1Click()
{
    if (core_.run.runInProgress) return;
    // Without its characteristic the enhanced test would level every point on the
    // lowest feedback set point and record the level asked for.
    if (core_.transducer.rowCount < 1) {
        RefuseStart("The enhanced test does not start: no CDN characteristic is loaded (CDN file \"" +
                    core_.settings.userdatapath + core_.setup.cdnfile + "\"). Select an enhanced CDN first.");
        return;
    }
    Guarded([this] { EnhancedTest(core_).Run(); });
    FinishTest();
    NoteRunOver(false);
}

void RunController::NoteRunOver(bool preScan) noexcept
{
    if (!runBegun_) return;
    runBegun_ = false;
    try {
        if (runOver) runOver(preScan);
    } catch (...) {
        // The run has ended safely; keeping it is the archive's concern, never the run's.
    }
}

void RunController::RefuseStart(const std::string& why)
{
    // Nothing ran: whoever reads the end of the last run must not find a pass there.
    core_.run.endReason = endreason::InvalidConditions;
    core_.operatorBox.warning(why);
}

void RunController::Button16Click()
{
    core_.run.stopRequested = true;
    // A run that has reached its end keeps how it ended: its switching off is under way
    // or done, and a STOP now has nothing left to stop.
    if (runEnded_) return;
    if (State() != RunState::Ending) {
        core_.run.endReason = endreason::StoppedByUser;
        SetRunState(RunState::Ending);
    }
    core_.surface.setEnabled(control::StressLevelBox, true);
    UpdateRunButtons();
    core_.surface.setEnabled(runcontrol::StopButton, false);
}

void RunController::StopAtOnce()
{
    // The switching off pumps events between its frames: a second request meanwhile
    // finds the output-off frame already written.
    if (!core_.run.runActive || stoppingAtOnce_) return;
    stoppingAtOnce_ = true;
    Button16Click();
    LeaveInstrumentSafe();
    // The run's record ends here: a close that follows leaves the loop without its Ending.
    core_.journal.EndRun(core_.run.endReason, core_.currentPoint);
    stoppingAtOnce_ = false;
}

void RunController::Button10Click()
{
    core_.run.dwellHold = !core_.run.dwellHold;
    core_.surface.setText(runcontrol::DwellButton, core_.run.dwellHold ? "RELEASE" : "DWELL");
}

void RunController::BeginRun()
{
    runEnded_ = false;
    runBegun_ = true;
    if (runBegun) runBegun();
    controlError_.clear();
    endText_.clear();
    loopExit = false;
    lastPoint = false;
    // An earlier run's question ("Yes" leaves it marked open) must not silence this run's.
    core_.status.setPointPromptOpen = false;
    core_.link.ArmEmergencyStop(core_.setup.testtype);
    WatchPointFrames();
}

bool RunController::SetupValidForRun()
{
    const uint8_t mode = core_.setup.testmode;
    if (mode != testmode::Standard && mode != testmode::Single && mode != testmode::Custom) return false;
    core_.setupPanel.ValidateCurrentMode();
    if (!core_.setup.setupvalid) return false;
    // The panel's checks read its fields; a value a file brought in that they leave in
    // force (a custom entry, a dwell) is checked where it is held.
    const std::vector<std::string> outside =
        ValuesOutsideTheirRanges(core_.setup, core_.limits);
    if (outside.empty()) return true;
    std::string text = "The run does not start: ";
    for (size_t i = 0; i < outside.size(); ++i) text += (i > 0 ? "; " : "") + outside[i];
    core_.operatorBox.warning(text + ".");
    core_.setup.setupvalid = false;
    return false;
}

bool RunController::RefuseFrequency(float frequencyMHz)
{
    if (core_.limits.minfrequency <= frequencyMHz && frequencyMHz <= MaxFrequencyMHz) return false;
    const std::string shown = std::isfinite(frequencyMHz) ? FrequencyFixed3(frequencyMHz) + " MHz" : "not a number";
    endText_ = "The Run has Ended. (Frequency Out of Range: " + shown + ").";
    core_.run.stopRequested = true;
    EndWith(endreason::FrequencyOutOfRange);
    return true;
}

void RunController::WatchPointFrames()
{
    failedWritesAtPoint_ = core_.link.failedWrites();
}

bool RunController::PointFramesFailed() const
{
    return core_.link.failedWrites() != failedWritesAtPoint_;
}

void RunController::StartTest(const char* pressedButton, bool enhanced)
{
    BeginRun();
    for (const char* box : runcontrol::ChannelActiveBoxes) core_.surface.setEnabled(box, false);
    if (enhanced) core_.surface.setChecked(runcontrol::PreScanBox, false);
    core_.surface.setText(control::ErrorText, "");
    for (size_t i = 0; i < ChannelCount; ++i)
        if (core_.ansettings[i].active) core_.surface.setChecked(runcontrol::ChannelTraceBoxes[i], true);
    if (!enhanced) core_.surface.setText(runcontrol::TotalTime, FormatDuration(0));
    core_.link.ClearReceiveBuffer();
    core_.run.dwellHold = false;
    core_.run.stopRequested = false;
    core_.run.eutFaultNow = false;
    core_.run.runActive = true;
    core_.currentPoint = 1;
    ClearResults();
    const bool single = enhanced && core_.setup.testmode == testmode::Single;
    const std::string started = RunStartText(core_);
    core_.journal.BeginResults(
        started, [this, started] { return RunJournalHeader(core_, started); },
        single ? core_.SingleResults : core_.SweepResults, !enhanced);
    if (repaint) repaint();
    SetRunState(RunState::Starting);
    core_.setupPanel.ShowModeCaption();
    core_.surface.setEnabled(pressedButton, false);
    core_.surface.setEnabled(runcontrol::StopButton, true);
    if (!enhanced) {
        core_.surface.setEnabled(runcontrol::MonitorTimer, false);
        core_.surface.setText(runcontrol::ContinuousButton, "Continuous");
    }
}

void RunController::FinishTest()
{
    for (const char* box : runcontrol::ChannelActiveBoxes) core_.surface.setEnabled(box, true);
}

void RunController::RunLoop(RunPass& pass)
{
    loopExit = false;
    watchdog_.Start(core_.clock.monotonicNanoseconds(), int64_t{instrumentTimeoutSeconds_} * 1'000'000'000);
    pace_.Start(core_.clock.monotonicNanoseconds());
    plannedPoints_ = pass.PlannedPoints();
    do {
        if (core_.link.closed()) {
            LeaveForClose();
            break;
        }
        pass.CheckBeforePass();
        // With the link down nothing reaches the instrument any more: end what can be ended.
        if (!core_.link.instrumentPresent && State() != RunState::Ending && State() != RunState::Idle)
            EndWith(endreason::LinkLost);
        CheckInstrumentResponding();
        if (core_.run.stopRequested) SetRunState(RunState::Ending);
        core_.link.ReadReplies();
        core_.pump.processEvents();
        ShowPhase();

        pass.HandleState(State());

        if (pass.StepControlsFollowState() && core_.setup.testmode == testmode::Single) {
            RunState state = State();
            bool live = state == RunState::Idle || state == RunState::Dwelling || state == RunState::Ending;
            for (const char* control : runcontrol::SingleStepControls)
                core_.surface.setEnabled(control, live && pass.StepControlsAllowed());
        }
        if (State() > RunState::Idle) {
            core_.surface.setText(runcontrol::TotalTime,
                                  FormatDuration(core_.timing.ElapsedSeconds(runClock)));
            ShowProgress(pass);
        }
        core_.replies.UpdateStatusLamps();
    } while (!loopExit);
    ClearProgress();
}

PointProgress RunController::TestProgress() const
{
    const RunState state = State();
    const bool currentDone = state == RunState::NextPoint || state == RunState::Ending;
    return {core_.currentPoint, currentDone ? core_.currentPoint : core_.currentPoint - 1};
}

void RunController::ShowProgress(const RunPass& pass)
{
    const PointProgress progress = pass.Progress();
    if (progress.inProgress <= 0) return;
    const int64_t now = core_.clock.monotonicNanoseconds();
    pace_.Update(progress.done, now);
    // The last point stays the one in progress until the run has ended.
    const int point =
        plannedPoints_ > 0 ? std::min(progress.inProgress, plannedPoints_) : progress.inProgress;
    const ShownProgress shown{point, plannedPoints_, pace_.RemainingSeconds(plannedPoints_, now)};
    if (shown == progressShown_) return;
    progressShown_ = shown;
    std::string text = RunProgressText(shown.point, shown.planned, shown.secondsLeft);
    if (text == progressText_) return;
    progressText_ = std::move(text);
    core_.surface.setText(runcontrol::ProgressText, progressText_);
}

void RunController::ClearProgress()
{
    progressText_.clear();
    progressShown_.reset();
    core_.surface.setText(runcontrol::ProgressText, "");
}

void RunController::CheckInstrumentResponding()
{
    const RunState state = State();
    if (watchdog_.Expired(state, core_.link.lastReplyNs(), core_.operatorBox.lastClosedNs(),
                          core_.clock.monotonicNanoseconds())) {
        core_.run.stopRequested = true;
        EndWith(endreason::InstrumentNotResponding);
    }
}

void RunController::LeaveForClose()
{
    if (!runEnded_) core_.run.endReason = endreason::StoppedByUser;
    runEnded_ = true;
    core_.run.stopRequested = true;
    core_.run.runActive = false;
    core_.run.runState = RunState::Idle;
    loopExit = true;
}

void RunController::HandleEnding()
{
    EndRun(core_.run.endReason);
    core_.surface.setEnabled(control::StressLevelBox, true);
    if (repaint) repaint();
    SetRunState(RunState::Idle);
    core_.surface.setText(runcontrol::DwellSeconds, "0.0");
    loopExit = true;
}

void RunController::MoveFrom(RunState from, RunState to)
{
    if (State() == from) SetRunState(to);
}

void RunController::EndWith(uint32_t reason)
{
    core_.run.endReason = reason;
    SetRunState(RunState::Ending);
}

void RunController::ShowFrequency()
{
    core_.surface.setText(runcontrol::CurrentFrequency, FrequencyFixed3(core_.setup.Currentfreq));
}

bool RunController::RunInProgress() const
{
    return core_.run.runInProgress;
}

void RunController::Guarded(const std::function<void()>& body)
{
    core_.run.runInProgress = true;
    try {
        lock_.Lock();
        body();
    } catch (const std::exception& error) {
        AbandonRun(error.what());
    } catch (...) {
        AbandonRun("unknown error");
    }
    core_.run.runInProgress = false;
    try {
        lock_.Unlock();
    } catch (...) {
        // The controls stay as they are; the run itself has ended safely.
    }
}

void RunController::AbandonRun(const std::string& what) noexcept
{
    try {
        controlError_ = std::string(ControlErrorText) + " " + what;
        const bool alreadyEnded = runEnded_;
        EndRun(endreason::ControlError);
        if (alreadyEnded) ShowEndError(controlError_);
    } catch (...) {
        // Ending itself failed: at least no run is left standing.
        core_.run.stopRequested = true;
        core_.run.runActive = false;
    }
    core_.run.runState = RunState::Idle;
    loopExit = true;
    try {
        ShowPhase();
        ClearProgress();
    } catch (...) {
    }
}

}  // namespace tv82
