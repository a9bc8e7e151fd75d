/*
 * Builds a full runner around simulated parts and runs it in-process. The constructor lays out the
 * folders and settings file, Setup writes a setup file next to them, and Run hands the ports and
 * hooks to a runner that lives only for that call. Hooks and mergeStreams must therefore be set
 * before Run. The two streams and the results file are read back afterwards as lines.
 */
#include "RunnerBench.h"

#include <algorithm>

#include "app/Core.h"
#include "cli/HeadlessRunner.h"
#include "cli/RunnerConsole.h"

namespace tv82::test {

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // getline cuts at the line feed only, so the carriage return of a CRLF ending is dropped
        // here. Empty lines inside the text are kept.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

RunnerBench::RunnerBench(const std::string& profile) : adapter(clock, profile)
{
    folder.write("results/.keep", "");
    folder.write("data/.keep", "");
    settingsFile = folder
                       .write("TV82.INI", "[Data]\r\nresultspath=" + folder.folder() +
                                              "results/\r\nuserdatapath=" + folder.folder() + "data/\r\n")
                       .string();
}

std::string RunnerBench::Setup(const SetupSpec& spec, const std::string& name)
{
    return WriteSetupFile(folder.path(), name, spec);
}

int RunnerBench::Run(cli::RunnerOptions options)
{
    if (options.settingsFile.empty()) options.settingsFile = settingsFile;
    cli::RunnerConsole console(out, mergeStreams ? out : err, false);
    cli::RunnerPorts ports{adapter, clock, pump, {options.settingsFile, folder.folder() + "Documents/"}, "",
                           (folder.path() / "TV82_IC.lock").string()};
    cli::HeadlessRunner runner(options, ports, console);
    runner.interrupted = interrupted;
    runner.writeGraph = writeGraph;
    runner.renderReport = renderReport;
    // The pointer lets an interrupt predicate look into the running core. It belongs to the local
    // runner, so it is cleared before Run returns and would otherwise dangle.
    core = &runner.core();
    const int status = runner.Run();
    core = nullptr;
    return status;
}

std::vector<std::string> RunnerBench::OutLines() const
{
    return Lines(out.str());
}

std::vector<std::string> RunnerBench::ErrLines() const
{
    return Lines(err.str());
}

bool RunnerBench::ErrHas(const std::string& line) const
{
    const std::vector<std::string> lines = ErrLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void RunnerBench::InterruptTestAt(int point, RunState state)
{
    // The null check comes first because core is set only during Run.
    interrupted = [this, point, state] {
        return core != nullptr && !core->preScan.preScanActive && core->run.runActive &&
               core->currentPoint == point && core->run.runState == state;
    };
}

std::vector<std::string> RunnerBench::ResultRows(const std::string& resultsFile) const
{
    const std::vector<std::string> lines = Lines(TempFolder::read(resultsFile));
    auto finish = std::find(lines.begin(), lines.end(), "finish");
    // With "finish" missing or on the last line there are no rows, and this check also keeps
    // finish + 2 from passing the end. The two lines skipped are "finish" and the column header.
    if (finish == lines.end() || finish + 1 == lines.end()) return {};
    return std::vector<std::string>(finish + 2, lines.end());
}

}  // namespace tv82::test
