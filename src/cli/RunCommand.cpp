#include "cli/RunCommand.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <utility>
#include <variant>

#include "app/AdapterSetting.h"
#include "app/TerminatingSignals.h"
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

// Ctrl-C, a kill, a closed terminal, a closed pipe on standard output (SIGPIPE), and
// every other signal that would end the process press STOP: the run ends as stopped by
// the user, through the end that switches the instrument's output off, and what was
// measured is written. Writes to a closed output then fail quietly. Further signals
// change nothing; the run ends within a pass.
void PressStopOnSignals()
{
    CatchSignals(TerminatingSignals(), OnStopSignal);
}

// Standard input, output and error closed by whoever started the program would be
// taken by the next file opened (the log), and console lines would land in it: each
// closed one is opened on /dev/null first.
void KeepStandardStreamsTaken()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = ::open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd) ::close(opened);
    }
}

std::string ExecutableFolder()
{
    std::error_code ec;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : executable.parent_path().string();
}

int RunFromArguments(const std::vector<std::string>& arguments, GraphWriter writeGraph,
                     ReportPdfRenderer renderReport)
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
    runner.renderReport = std::move(renderReport);
    return runner.Run();
}

}  // namespace

int RunCommand(const std::vector<std::string>& arguments, GraphWriter writeGraph, ReportPdfRenderer renderReport)
{
    KeepStandardStreamsTaken();
    try {
        return RunFromArguments(arguments, std::move(writeGraph), std::move(renderReport));
    } catch (const std::bad_alloc&) {
        static constexpr char message[] = "tv82 run: out of memory\n";
        [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, message, sizeof message - 1);
        return exitstatus::BadInput;
    }
}

}  // namespace tv82::cli
