// The run controller: the run state and its one setter, the end of every run, the
// shared shape of a run loop pass, the result tables' clearing, and the window
// handlers that start, stop and hold runs.
//
// Each run is a polling loop inside its start handler. The loop pumps the window's
// events on every pass, so STOP, DWELL and the displays stay live; they talk to the
// loop only through the shared run flags.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "run/RunRecords.h"
#include "run/RunTiming.h"

namespace tv82 {

class Core;

// One kind of run as the shared loop drives it.
class RunPass {
public:
    virtual ~RunPass() = default;
    // The checks at the top of a pass that can send the run to Ending.
    virtual void CheckBeforePass() = 0;
    // The action of the state the run is in.
    virtual void HandleState(RunState state) = 0;
    // In Single Frequency mode the frequency and level step controls follow the state
    // (a pre-scan leaves them alone) and may be switched off altogether (auto increase).
    virtual bool StepControlsFollowState() const { return true; }
    virtual bool StepControlsAllowed() const { return true; }
};

class RunController {
public:
    explicit RunController(Core& core);
    RunController(const RunController&) = delete;
    RunController& operator=(const RunController&) = delete;

    // The run state. Every change goes through SetRunState, which publishes it as the
    // diagnostics window's "Phase".
    RunState State() const;
    void SetRunState(RunState state);

    // Ends the run: EUT prompt off, output off, zero output, then the end's message or
    // error. Ending the same run again repeats the switching off but shows nothing more.
    void EndRun(uint32_t reason);

    void ClearResults();
    void ClearPreScan();

    // Window handlers.
    void button2click();   // "PRE-SCAN"
    void Button15Click();  // conventional "TEST"
    void Button1Click();   // enhanced "TEST"
    void Button16Click();  // "STOP"
    void Button10Click();  // "DWELL" / "RELEASE"

    // Views outside the core: the results graph's redraw, a repaint of the main
    // window, and the system beep. Unset hooks do nothing.
    std::function<void()> redrawDisplays;
    std::function<void()> repaint;
    std::function<void()> beep;

    // What every run shares; the enhanced test joins through these.
    TickTimer runClock;
    TickTimer settleTimer;
    TickTimer measureTimeout;
    TickTimer dwellTimer;
    TickTimer preScanMonitorTimer;
    bool loopExit = false;
    bool lastPoint = false;
    uint16_t setPoint = 0;  // the value last sent in a closed-loop set-point frame

    // Marks the start of a new run (a later EndRun is this run's first).
    void BeginRun();
    // Steps 1 to 9 of a test start; `enhanced` picks the enhanced test's variant.
    void StartTest(const char* pressedButton, bool enhanced);
    // The last step of a test, whatever ended it: the channel-active boxes back on.
    void FinishTest();
    // The loop: passes of `pass` until one sets loopExit.
    void RunLoop(RunPass& pass);
    // The Ending state of both tests.
    void HandleEnding();
    // A handler's move from the state it handles; it stands only while nothing else
    // (STOP, a fault, the operator's answer) has moved the run meanwhile.
    void MoveFrom(RunState from, RunState to);
    // To Ending with a reason, whatever the state.
    void EndWith(uint32_t reason);
    void ShowFrequency();
    void UpdateRunButtons();
    // Runs a start handler's body; an error inside it ends the run safely and is shown.
    // Never throws.
    void Guarded(const std::function<void()>& body);
    // A start handler is running. The run buttons come back on as a run ends (STOP,
    // an immediate end) while its loop still has a pass to go; a start meanwhile is
    // ignored, so no run ever starts inside another.
    bool RunInProgress() const { return runInProgress_; }

private:
    void ShowPhase();
    void ShowEndError(const std::string& text);
    void AbandonRun(const std::string& what) noexcept;

    Core& core_;
    bool runEnded_ = false;
    bool runInProgress_ = false;
    std::string controlError_;
};

}  // namespace tv82
