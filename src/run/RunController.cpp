#include "run/RunController.h"

#include <optional>
#include <string>

#include "app/Core.h"
#include "link/LinkControls.h"
#include "run/ConventionalTest.h"
#include "run/EndReasons.h"
#include "run/EnhancedTest.h"
#include "run/Levelling.h"
#include "run/PreScanRun.h"
#include "run/RunControls.h"
#include "setup/SetupText.h"

namespace tv82 {

namespace {
constexpr const char* ControlErrorText = "The Run has Ended. Control Error.";

// The first entry 1..preScanCount with a drive of 0, where the instrument did not level.
std::optional<int> UnlevelledEntry(const PreScanTable& table)
{
    for (int i = 1; i <= table.preScanCount && i <= PreScanCapacity; ++i)
        if (table[i].driveValue == 0) return i;
    return std::nullopt;
}
}  // namespace

RunController::RunController(Core& core) : core_(core) {}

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

    // The instrument is left safe before anything is shown.
    core_.eut.EutPrompt(false);
    core_.commands.SetOutputControl(false);
    SendZeroOutput(core_);
    SendZeroOutput(core_);
    core_.run.stopRequested = true;
    core_.run.runActive = false;

    if (!repeated && beep) beep();
    core_.surface.setText(runcontrol::PreScanButton, "PRE-SCAN");
    core_.surface.setText(runcontrol::DwellButton, "DWELL");
    core_.surface.setText(runcontrol::ActualVolts, "0.0");
    core_.surface.setText(runcontrol::TargetVolts, "0.0");
    core_.replies.UpdateStatusLamps();
    if (repeated) return;

    if (auto code = EndErrorCode(reason)) {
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
    const std::string message = EndMessage(reason);
    core_.surface.setText(control::ErrorText, message);
    core_.operatorBox.confirmOk(message);
    core_.surface.setColour(control::ErrorPanel, colour::Lime);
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
}

void RunController::ClearPreScan()
{
    core_.preScan.preScanCount = 0;
    core_.preScan.entries.fill(PreScanEntry{});
    for (auto& record : core_.SweepResults.records) {
        record.eutFault = 0;
        record.faultedChannels = {};
    }
    core_.surface.setEnabled(runcontrol::ConventionalTestButton, false);
    core_.setup.prescanmode = 0;
}

void RunController::UpdateRunButtons()
{
    core_.setupPanel.UpdateTestTypeControls();
}

void RunController::button2click()
{
    if (runInProgress_) return;
    PreScanRun preScan(core_);
    Guarded([&preScan] { preScan.Run(); });
    preScan.AtExit();
}

void RunController::Button15Click()
{
    if (runInProgress_) return;
    if (auto unlevelled = UnlevelledEntry(core_.preScan)) {
        core_.operatorBox.warning("The pre-scan values hold no drive for " +
                                  FrequencyFixed3(core_.preScan[*unlevelled].frequencyMHz) +
                                  " MHz: the instrument did not level there. Run the pre-scan again.");
        return;
    }
    Guarded([this] { ConventionalTest(core_).Run(); });
    FinishTest();
}

void RunController::Button1Click()
{
    if (runInProgress_) return;
    Guarded([this] { EnhancedTest(core_).Run(); });
    FinishTest();
}

void RunController::Button16Click()
{
    core_.run.stopRequested = true;
    core_.run.endReason = endreason::StoppedByUser;
    SetRunState(RunState::Ending);
    core_.surface.setEnabled(control::StressLevelBox, true);
    UpdateRunButtons();
    core_.surface.setEnabled(runcontrol::StopButton, false);
}

void RunController::Button10Click()
{
    core_.run.dwellHold = !core_.run.dwellHold;
    core_.surface.setText(runcontrol::DwellButton, core_.run.dwellHold ? "RELEASE" : "DWELL");
}

void RunController::BeginRun()
{
    runEnded_ = false;
    controlError_.clear();
    loopExit = false;
    lastPoint = false;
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
    do {
        pass.CheckBeforePass();
        // With the link down nothing reaches the instrument any more: end what can be ended.
        if (!core_.link.instrumentPresent && State() != RunState::Ending && State() != RunState::Idle)
            EndWith(endreason::LinkLost);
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
        if (State() > RunState::Idle)
            core_.surface.setText(runcontrol::TotalTime,
                                  FormatDuration(core_.timing.ElapsedSeconds(runClock)));
        core_.replies.UpdateStatusLamps();
    } while (!loopExit);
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

void RunController::Guarded(const std::function<void()>& body)
{
    runInProgress_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{runInProgress_};
    try {
        body();
    } catch (const std::exception& error) {
        AbandonRun(error.what());
    } catch (...) {
        AbandonRun("unknown error");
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
    } catch (...) {
    }
}

}  // namespace tv82
