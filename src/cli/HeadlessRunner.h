// The headless runner: the program without its window, running one test (conventional,
// with its pre-scan, or enhanced) from a setup file to the files it writes. It drives the
// very handlers the window drives (start sequence, PRE-SCAN, TEST, the file commands'
// reads and writes, the shutdown) on a Core whose operator prints and whose surface no
// one sees.
#pragma once

#include <functional>
#include <string>

#include "app/Core.h"
#include "app/InstanceGuard.h"
#include "app/MainScreen.h"
#include "cli/ArchiveCommand.h"
#include "cli/ConsoleOperator.h"
#include "cli/GraphWriter.h"
#include "cli/HeadlessWindows.h"
#include "cli/HookedPump.h"
#include "cli/RunProgress.h"
#include "cli/RunSummary.h"
#include "cli/RunnerLog.h"
#include "cli/RunnerConsole.h"
#include "cli/RunnerOptions.h"
#include "cli/StatusPanelWatch.h"
#include "ports/Adapter.h"
#include "ports/Clock.h"
#include "ports/Pump.h"
#include "ports/Surface.h"
#include "reports/ReportDocument.h"
#include "storage/FileError.h"
#include "storage/StorageLocations.h"
#include "storage/TextFile.h"

namespace tv82::cli {

// What the runner reaches the world through; the process gives the real ones, tests
// their doubles.
struct RunnerPorts {
    Adapter& adapter;
    Clock& clock;
    Pump& pump;
    StorageLocations locations;
    std::string adapterProblem;  // why the adapter library could not be loaded; empty when it was
    // The single-instance lock the window takes too: one program drives the instrument.
    std::string instanceLockPath = InstanceLockPath();
    // Readable when a caught signal should be looked at before the wait under way ends.
    int signalWakeFd = -1;
};

class HeadlessRunner {
public:
    HeadlessRunner(const RunnerOptions& options, const RunnerPorts& ports, RunnerConsole& console);
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // The whole run; returns the exit status (cli/ExitStatus.h). Running out of memory
    // ends it with the instrument's output off, a message and BadInput.
    int Run();

    // Asked at every pump: true once the user wants the run stopped (the "STOP" button).
    std::function<bool()> interrupted;
    // Draws the results graph for "--graph"; without it, "--graph" is refused.
    GraphWriter writeGraph;
    // Draws the report's PDF for "--report"; without it, "--report" is refused.
    ReportPdfRenderer renderReport;
    // Opens the results archive the run joins; without it (a runner with no archive, as
    // in tests) the run is not archived.
    ArchiveOpener openArchive;

    const Core& core() const { return core_; }

private:
    int RunSteps();
    bool CheckDistinctFiles();
    bool CheckFiles();
    bool CheckRunnableSetup(const std::string& file, const TextFileKind& kind, bool preScanFile);
    bool CheckCdnLoaded();
    bool CheckSaveable(const std::string& file);
    bool CheckLog(const std::string& file);
    bool OpenLog();
    void Start();
    bool LoadFiles();
    // An earlier session's unsaved records, written as files before this run's journals
    // replace theirs; false when one could not be (the run would lose it).
    bool KeepLeftJournals();
    int RunConventional();
    int RunEnhanced();
    const ResultTable& Results() const;
    int TestStatus() const;
    bool WriteFiles();
    bool WriteReport();
    bool WriteRunFile(const std::string& file, const char* what, bool anything,
                      const std::function<std::optional<FileError>()>& save);
    void NoteRunEnd();
    void ArchiveRun();
    bool WriteSummary(int status);
    bool CloseLog();
    void Shutdown();
    void AtEvents();
    bool StopWanted() const { return interrupted && interrupted(); }
    bool StoppedBefore(const char* run);
    bool AbandonUnreachable();

    RunnerOptions options_;
    std::string adapterProblem_;
    RunnerConsole& console_;
    ConsoleOperator operator_;
    Surface surface_;
    HookedPump pump_;
    Core core_;
    HeadlessWindows windows_;
    HeadlessFileChooser fileChooser_;
    MainScreen screen_;
    StatusPanelWatch watch_;
    RunProgress progress_;
    InstanceGuard instanceGuard_;
    RunnerLog log_;
    bool stopPressed_ = false;
    bool testRan_ = false;
    RunSummary summary_;
    bool summaryWritable_ = true;
};

}  // namespace tv82::cli
