#include "cli/RunCommand.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <utility>
#include <variant>

#include "app/AdapterSetting.h"
#include "cli/ExitStatus.h"
#include "cli/HeadlessRunner.h"
#include "link/AdapterLibrary.h"
#include "ports/Clock.h"
#include "ports/SleepingPump.h"

namespace tv82::cli {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int /*signal*/)
{
    stopSignal = 1;
}

// Ctrl-C, a polite kill or a closed terminal presses STOP: the run ends as stopped by
// the user, through the end that switches the instrument's output off, and what was
// measured is written. Further signals change nothing; the run ends within a pass.
void PressStopOnSignals()
{
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

std::string ExecutableFolder()
{
    std::error_code ec;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : executable.parent_path().string();
}

}  // namespace

int RunCommand(const std::vector<std::string>& arguments, GraphWriter writeGraph)
{
    RunnerConsole console(std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1);
    ParsedArguments parsed = ParseRunnerArguments(arguments);
    if (std::holds_alternative<ShowUsage>(parsed)) {
        std::cout << RunnerUsage();
        return exitstatus::Passed;
    }
    if (const auto* error = std::get_if<ArgumentError>(&parsed)) {
        console.problem(error->problem);
        console.usage(RunnerUsage());
        return exitstatus::BadInput;
    }
    const RunnerOptions& options = std::get<RunnerOptions>(parsed);

    StorageLocations locations = DefaultStorageLocations();
    if (!options.settingsFile.empty()) locations.settingsFile = options.settingsFile;
    AdapterLibrary adapter(FindAdapterLibrary(AdapterLibrarySetting(locations), ExecutableFolder()));
    SystemClock clock;
    SleepingPump pump(clock);

    PressStopOnSignals();
    HeadlessRunner runner(options, RunnerPorts{adapter, clock, pump, locations, adapter.loadError()},
                          console);
    runner.interrupted = [] { return stopSignal != 0; };
    runner.writeGraph = std::move(writeGraph);
    return runner.Run();
}

}  // namespace tv82::cli
