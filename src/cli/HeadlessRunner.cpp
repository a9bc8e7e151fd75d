// The run itself: start, the pre-scan or the pre-scan file, the test, the exit status,
// and what the runner does at every pump.
#include "cli/HeadlessRunner.h"

#include <new>

#include "cli/ExitStatus.h"
#include "records/RunRecords.h"

namespace tv82::cli {

namespace {
// With no window to show them, the service windows' traffic lists keep only this many
// lines (the log file keeps every line).
constexpr size_t LongestServiceList = 2000;
}  // namespace

HeadlessRunner::HeadlessRunner(const RunnerOptions& options, const RunnerPorts& ports, RunnerConsole& console)
    : options_(options),
      adapterProblem_(ports.adapterProblem),
      console_(console),
      operator_(console, [this] { return AbandonUnreachable(); }),
      pump_(ports.pump, ports.clock, ports.signalWakeFd),
      core_(ports.adapter, ports.clock, pump_, operator_, surface_),
      screen_(core_, windows_, fileChooser_),
      watch_(surface_, console_),
      progress_(core_, console_),
      instanceGuard_(ports.instanceLockPath)
{
    core_.storageLocations = ports.locations;
    // What the run records is kept on disk until its files are written.
    core_.journal.Enable();
    surface_.setListener(
        [this](const std::string& control, Property property) { watch_.changed(control, property); });
    core_.diagnosticsList.setCapacity(LongestServiceList);
    core_.engineeringResponses.setCapacity(LongestServiceList);
    // A box comes after what led to it: the status panel's error and the points done.
    operator_.beforeBox = [this](const std::string& text) {
        watch_.flush(&text);
        progress_.Update();
    };
    pump_.onEvents = [this] { AtEvents(); };
}

int HeadlessRunner::Run()
{
    summary_.startTime = core_.clock.localNow();
    if (!CheckDistinctFiles()) return exitstatus::BadInput;
    int status = exitstatus::BadInput;
    try {
        status = RunSteps();
    } catch (const std::bad_alloc&) {
        try {
            Shutdown();
        } catch (...) {
            // What could be switched off has been.
        }
        console_.problem("out of memory");
    }
    if (!options_.jsonFile.empty() && !WriteSummary(status)) status = exitstatus::BadInput;
    return status;
}

int HeadlessRunner::RunSteps()
{
    // One program drives the instrument at a time: the window or one runner.
    if (!instanceGuard_.acquire()) {
        console_.problem(instanceGuard_.refusal());
        return instanceGuard_.anotherCopyRunning() ? exitstatus::NoInstrument : exitstatus::BadInput;
    }
    if (!CheckFiles() || !OpenLog()) return exitstatus::BadInput;
    Start();
    if (!core_.link.instrumentPresent) {
        Shutdown();
        CloseLog();
        return exitstatus::NoInstrument;
    }
    if (!LoadFiles() || !KeepLeftJournals()) {
        Shutdown();
        CloseLog();
        return exitstatus::BadInput;
    }
    int status = core_.setup.testtype == testtype::Enhanced ? RunEnhanced() : RunConventional();
    if (WriteFiles()) {
        // The files asked for are written: the journals were only for a runner that dies.
        core_.journal.Discard(JournalKind::Results);
        core_.journal.Discard(JournalKind::PreScan);
    } else {
        status = exitstatus::BadInput;
    }
    Shutdown();
    if (!CloseLog()) status = exitstatus::BadInput;
    // With the output off and the files written; the archive never changes how the run ended.
    if (summary_.endReason && openArchive) ArchiveRun();
    // The switch-off did not reach the instrument: whatever else happened, this run failed.
    if (core_.link.OutputMayBeOn()) status = exitstatus::RunFailed;
    return status;
}

void HeadlessRunner::Start()
{
    if (!adapterProblem_.empty()) operator_.warning(adapterProblem_);
    // The run timing took the performance counter's scale as the core was made.
    if (!core_.timing.scaleError().empty()) operator_.message(core_.timing.scaleError());
    screen_.ClocktimerTimer();
    screen_.StartSequence();
    watch_.flush();
}

int HeadlessRunner::RunConventional()
{
    if (options_.preScanFile.empty()) {
        if (StoppedBefore("pre-scan")) return exitstatus::RunFailed;
        progress_.BeginPreScan();
        core_.runs.button2click();
        progress_.Finish();
        watch_.flush();
        NoteRunEnd();
        if (core_.run.endReason != endreason::PreScanComplete) return exitstatus::RunFailed;
        if (core_.preScan.preScanCount == 0) {
            console_.problem("the pre-scan measured no frequency; there is nothing to test");
            return exitstatus::RunFailed;
        }
        // The pre-scan set "EUT Status" and "EUT Prompt" to Off behind the radio groups;
        // the operator brings the setup's choices back by clicking them again.
        core_.eut.EUTstatusClick();
        core_.eut.EUTpromptClick();
    }
    if (StoppedBefore("test")) return exitstatus::RunFailed;
    progress_.BeginTest();
    testRan_ = true;
    core_.runs.Button15Click();
    progress_.Finish();
    watch_.flush();
    NoteRunEnd();
    return TestStatus();
}

int HeadlessRunner::RunEnhanced()
{
    if (StoppedBefore("test")) return exitstatus::RunFailed;
    progress_.BeginTest();
    testRan_ = true;
    core_.runs.Button1Click();
    progress_.Finish();
    watch_.flush();
    NoteRunEnd();
    return TestStatus();
}

// A signal before a run has started: the run is not begun, and the runner says why.
bool HeadlessRunner::StoppedBefore(const char* run)
{
    if (!StopWanted()) return false;
    console_.problem(std::string("stopped before the ") + run + " started");
    return true;
}

// A Single Frequency run records into its own table.
const ResultTable& HeadlessRunner::Results() const
{
    return core_.setup.testmode == testmode::Single ? core_.SingleResults : core_.SweepResults;
}

// "continue" gives up the frequency the instrument cannot reach and goes on with the next.
bool HeadlessRunner::AbandonUnreachable()
{
    return options_.abandonUnreachable;
}

int HeadlessRunner::TestStatus() const
{
    bool faultRecorded = false;
    for (int point = 1; point <= core_.currentPoint && point <= ResultCapacity; ++point)
        faultRecorded = faultRecorded || Results()[point].eutFault != 0;
    switch (core_.run.endReason) {
        case endreason::Ended:
            return faultRecorded ? exitstatus::EutFaulted : exitstatus::Passed;
        case endreason::EutFailure:
            return exitstatus::EutFaulted;
        default:
            return exitstatus::RunFailed;
    }
}

void HeadlessRunner::NoteRunEnd()
{
    summary_.endReason = core_.run.endReason;
    summary_.endReasonText = EndReasonText(core_.run.endReason, surface_.text(control::ErrorText));
}

void HeadlessRunner::Shutdown()
{
    screen_.FormClose();
    watch_.flush();
}

void HeadlessRunner::AtEvents()
{
    if (!stopPressed_ && core_.run.runActive && StopWanted()) {
        stopPressed_ = true;
        core_.runs.Button16Click();
    }
    watch_.flush();
    progress_.Update();
}

}  // namespace tv82::cli
