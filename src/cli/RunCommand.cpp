#include "cli/RunCommand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <utility>
#include <variant>

#include "app/AdapterSetting.h"
#include "cli/ExitStatus.h"
#include "cli/HeadlessRunner.h"
#include "cli/QueuedStream.h"
#include "cli/RunnerSignals.h"
#include "link/AdapterLibrary.h"
#include "ports/Clock.h"
#include "ports/SleepingPump.h"

namespace tv82::cli {

namespace {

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

// Standard output and error go through a queue and a thread: a reader who stops reading
// (a full pipe, a terminal stopped with Ctrl-S) never holds up the run. What the queue
// has no room for is left out, and the output says so once its reader is back.
std::shared_ptr<QueuedWriter> ConsoleWriter(int fd)
{
    QueuedWriter::Options options;
    options.capacityBytes = 64 * 1024;
    const bool terminal = ::isatty(fd) == 1;
    options.lostNote = [terminal](size_t lost) {
        // On a terminal the note does not land in the middle of the progress bar.
        return std::string(terminal ? "\r\x1b[K" : "") + "tv82 run: " + std::to_string(lost) +
               (lost == 1 ? " line" : " lines") + " left out here: the output was not read in time\n";
    };
    return std::make_shared<QueuedWriter>(fd, std::move(options));
}

// Standard output and error on the same terminal, pipe or file: one writer keeps their
// lines in the order they were written.
bool SameDestination(int first, int second)
{
    struct stat a {};
    struct stat b {};
    return ::fstat(first, &a) == 0 && ::fstat(second, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int RunFromArguments(const std::vector<std::string>& arguments, std::ostream& out, RunnerConsole& console,
                     GraphWriter writeGraph, ReportPdfRenderer renderReport, ArchiveOpener openArchive)
{
    ParsedArguments parsed = ParseRunnerArguments(arguments);
    if (std::holds_alternative<ShowUsage>(parsed)) {
        out << RunnerUsage() << std::flush;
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

    RunnerPorts ports{adapter, clock, pump, locations, adapter.loadError()};
    ports.signalWakeFd = RunnerSignalWakeFd();
    HeadlessRunner runner(options, ports, console);
    bool stopNoted = false;
    runner.interrupted = [&console, &stopNoted] {
        if (RunnerSignalCount() == 0) return false;
        if (TerminalStopRequested() && !stopNoted) {
            stopNoted = true;
            console.problem("Ctrl-Z ends the run: a run cannot be paused with the output on");
        }
        return true;
    };
    runner.writeGraph = std::move(writeGraph);
    runner.renderReport = std::move(renderReport);
    runner.openArchive = std::move(openArchive);
    return runner.Run();
}

}  // namespace

int RunCommand(const std::vector<std::string>& arguments, GraphWriter writeGraph, ReportPdfRenderer renderReport,
               ArchiveOpener openArchive)
{
    // The program has done so already, before anything else; a caller that did not still
    // has every signal press STOP from here on.
    CatchRunnerSignals();
    KeepStandardStreamsTaken();
    const std::shared_ptr<QueuedWriter> outWriter = ConsoleWriter(STDOUT_FILENO);
    QueuedStream out(outWriter);
    QueuedStream err(SameDestination(STDOUT_FILENO, STDERR_FILENO) ? outWriter : ConsoleWriter(STDERR_FILENO));
    RunnerConsole console(out.stream(), err.stream(), ::isatty(STDOUT_FILENO) == 1);
    int status = exitstatus::BadInput;
    try {
        status = RunFromArguments(arguments, out.stream(), console, std::move(writeGraph), std::move(renderReport),
                                  std::move(openArchive));
    } catch (const std::bad_alloc&) {
        try {
            console.problem("out of memory");
        } catch (const std::bad_alloc&) {
            // Not even that could be said.
        }
    }
    // The output is off and the files are written: what the console still holds waits
    // for its reader, but not for one who has stopped taking anything, and not once
    // another signal says to go.
    const int signals = RunnerSignalCount();
    out.stream().flush();
    err.stream().flush();
    QueuedWriter::FlushAll({&out.writer(), &err.writer()}, StalledReaderLimit,
                           [signals] { return RunnerSignalCount() != signals; });
    return status;
}

}  // namespace tv82::cli
