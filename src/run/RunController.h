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
#include <optional>
#include <string>

#include "records/RunRecords.h"
#include "run/RunLock.h"
#include "run/RunPace.h"
#include "run/RunTiming.h"
#include "run/RunWatchdog.h"

namespace tv82 {

class Core;

// Where a run stands in its points.
struct PointProgress {
    int inProgress = 0;  // the point being worked on; 0 before there is one
    int done = 0;
};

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
    // The points the run will visit, asked once as its loop begins (0: no planned
    // length), and where it stands, asked on every pass, for the progress read-out.
    virtual int PlannedPoints() const { return 0; }
    virtual PointProgress Progress() const { return {}; }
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

    // Ends the run: output and EUT prompt off, zero output (written even with the link
    // down), then the end's message or error, and a warning when the output may still be
    // on. Ending the same run again repeats the switching off but shows nothing more;
    // once the program is closing (the link closed) nothing is shown at all.
    void EndRun(uint32_t reason);
    // The switching off that EndRun begins with: output and EUT prompt off, zero output
    // twice, and the run marked as no longer active.
    void LeaveInstrumentSafe();

    void ClearResults();
    void ClearPreScan();

    // Window handlers.
    void button2click();   // "PRE-SCAN"
    void Button15Click();  // conventional "TEST"
    void Button1Click();   // enhanced "TEST"
    void Button16Click();  // "STOP"
    // STOP with the output switched off now instead of at the loop's next pass, for a
    // request that asks the operator something next (closing the window): nothing
    // waits for an answer with the output on. Does nothing unless a run is active.
    void StopAtOnce();
    void Button10Click();  // "DWELL" / "RELEASE"

    // Views outside the core: the results graph's redraw, a repaint of the main
    // window, and the system beep. Unset hooks do nothing.
    std::function<void()> redrawDisplays;
    std::function<void()> repaint;
    std::function<void()> beep;
    // Told when a run has begun (its start was not refused), and once it is over, output
    // off and its start handler returned (`preScan`: it was a pre-scan): the window
    // archives it. Unset hooks do nothing.
    std::function<void()> runBegun;
    std::function<void(bool preScan)> runOver;

    // What every run shares; the enhanced test joins through these.
    TickTimer runClock;
    TickTimer settleTimer;
    TickTimer measureTimeout;
    TickTimer dwellTimer;
    TickTimer preScanMonitorTimer;
    bool loopExit = false;
    bool lastPoint = false;

    // How long a run may go without a reply, or stay in one state of setting up a
    // point, before it ends as "Instrument Not Responding".
    void SetInstrumentTimeout(int32_t seconds) { instrumentTimeoutSeconds_ = seconds; }

    // The controls a run disables; subsystems add the rules that enable theirs again.
    RunLock& lock() { return lock_; }

    // Marks the start of a new run (a later EndRun is this run's first): the set-point
    // question may be asked again, the emergency stop is prepared for the test type.
    void BeginRun();
    // The setup of the current mode, validated as a run starts, and every value the run
    // goes by within its range; false, with the validation's warnings, when it failed.
    bool SetupValidForRun();
    // A frequency outside minfrequency..500 MHz is never sent during a run: true when
    // the frequency is refused, and the run then ends with its own reason.
    bool RefuseFrequency(float frequencyMHz);
    // The frames that set up a point are watched from here on; PointFramesFailed tells
    // whether one of the writes since was not taken, so that the point is sent again
    // instead of being recorded.
    void WatchPointFrames();
    bool PointFramesFailed() const;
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
    // A test's points: the current one is in progress until its dwell has ended.
    PointProgress TestProgress() const;
    // Runs a start handler's body with the run's controls locked; an error inside it
    // ends the run safely and is shown. Never throws.
    void Guarded(const std::function<void()>& body);
    // RunFlags::runInProgress.
    bool RunInProgress() const;

private:
    // A start refused before its run begins: the warning, and the run's end reason
    // left at invalid conditions.
    void RefuseStart(const std::string& why);
    void ShowPhase();
    void ShowEndError(const std::string& text);
    void ShowEnd(uint32_t reason);
    void AbandonRun(const std::string& what) noexcept;
    // The program is closing: the loop leaves at once, writing nothing.
    void LeaveForClose();
    void CheckInstrumentResponding();
    // "Point n of N" and the time left at the run's own pace, on the main window.
    void ShowProgress(const RunPass& pass);
    void ClearProgress();
    // The run that begun is over: runOver, which may not stop the program.
    void NoteRunOver(bool preScan) noexcept;

    Core& core_;
    RunLock lock_;
    RunWatchdog watchdog_;
    RunPace pace_;
    int plannedPoints_ = 0;
    std::string progressText_;
    // What progressText_ was made from: the same point, plan and time left make the same
    // text, so most passes need not make it again.
    struct ShownProgress {
        int point = 0;
        int planned = 0;
        std::optional<int32_t> secondsLeft;
        bool operator==(const ShownProgress&) const = default;
    };
    std::optional<ShownProgress> progressShown_;
    int32_t instrumentTimeoutSeconds_ = DefaultInstrumentTimeoutSeconds;
    bool runEnded_ = false;
    bool runBegun_ = false;
    bool stoppingAtOnce_ = false;
    uint64_t failedWritesAtPoint_ = 0;
    std::string controlError_;
    std::string endText_;  // an end's own text where the reason's message says too little
};

}  // namespace tv82
