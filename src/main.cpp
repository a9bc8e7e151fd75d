// The tv82 program. With no arguments it is the desktop program; "tv82 run ..." is the
// headless runner; "tv82 set-engineering-password" sets the engineering window's password;
// --help and --version answer without a window. The program holds the core only: the
// window and the drawings are in the window library, loaded when they are asked for.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/TerminatingSignals.h"
#include "cli/ExitStatus.h"
#include "cli/ProgramMain.h"
#include "cli/RunnerSignals.h"
#include "cli/WindowLibrary.h"
#include "link/EmergencyStop.h"

namespace {

// No signal that would end the program may find the default action, which would end it
// without its summary or with the lock and the instrument as they were. The runner's
// signals press STOP from the first moment. The window holds them back until its event
// loop can hear them, and then ends on those that came meanwhile. Both only set
// dispositions and masks, so they can run before any library is set up.
void TakeSignals(int argc, char** argv)
{
    if (argc > 1 && std::string_view(argv[1]) == "run")
        tv82::cli::CatchRunnerSignals();
    else if (argc <= 1)
        tv82::HoldSignals(tv82::TerminatingSignals());
}

// The loader runs this with the program's arguments as soon as the libraries are mapped,
// before any of their constructors and before main.
void TakeSignalsFirst(int argc, char** argv, char**) { TakeSignals(argc, argv); }
[[gnu::section(".preinit_array"), gnu::used]] void (*const takeSignalsFirst)(int, char**, char**) = TakeSignalsFirst;

}  // namespace

int main(int argc, char** argv)
{
    // Taken by the loader already (above); again here, which changes nothing, for a start
    // that skipped the preinit functions.
    TakeSignals(argc, argv);
    // A crash switches the instrument's output off before the process dies (best effort).
    tv82::emergency::InstallFatalHandlers();

    auto runWindow = [&] {
        std::string problem;
        const tv82::cli::WindowEntries* window = tv82::cli::LoadWindowLibrary(problem);
        if (window == nullptr) {
            std::cerr << "tv82: " << problem << "\n";
            return tv82::cli::exitstatus::BadInput;
        }
        return window->runWindow(argc, argv);
    };
    auto writeGraph = [](const tv82::GraphInputs& graph, const std::string& file) {
        std::string problem;
        const tv82::cli::WindowEntries* window = tv82::cli::LoadWindowLibrary(problem);
        return window != nullptr ? window->writeGraph(graph, file) : problem;
    };
    auto renderReport = [](const tv82::ReportDocument& document) {
        std::string problem;
        const tv82::cli::WindowEntries* window = tv82::cli::LoadWindowLibrary(problem);
        return window != nullptr ? window->renderReport(document) : std::string();
    };
    // The archive's store is Qt SQL's, in the window library too: a run loads it at its end,
    // with the output off, to keep the run.
    auto openArchive = [](const tv82::archive::ArchiveConnection& connection) {
        std::string problem;
        const tv82::cli::WindowEntries* window = tv82::cli::LoadWindowLibrary(problem);
        if (window == nullptr) throw tv82::archive::ArchiveError(problem);
        return window->openArchive(connection);
    };
    const int status = tv82::cli::ProgramMain(std::vector<std::string>(argv + 1, argv + argc),
                                              tv82::ProcessEnvironment(), std::cout, std::cerr, runWindow,
                                              writeGraph, renderReport, openArchive);
    if (const tv82::cli::WindowEntries* window = tv82::cli::LoadedWindowLibrary()) window->endDrawing();
    return status;
}
