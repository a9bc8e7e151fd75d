// A bench for the headless runner in-process: the simulated instrument on the fake
// clock, a settings file and working folders in a temporary folder, setup files written
// by the program's own writer, and the runner's two output streams captured.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/HeadlessRunner.h"
#include "cli/RunnerOptions.h"
#include "records/RunRecords.h"
#include "support/FakeClock.h"
#include "support/FakePump.h"
#include "support/SetupFileWriter.h"
#include "support/SimulatedAdapter.h"
#include "support/TempFolder.h"

namespace tv82 {
class Core;
}

namespace tv82::test {

class RunnerBench {
public:
    explicit RunnerBench(const std::string& profile = "");

    // Runs the runner with these options (the settings file is the bench's unless given).
    int Run(cli::RunnerOptions options);
    std::string Setup(const SetupSpec& spec = {}, const std::string& name = "test.STP");
    std::string Path(const std::string& name) const { return (folder.path() / name).string(); }

    std::vector<std::string> OutLines() const;
    std::vector<std::string> ErrLines() const;
    bool ErrHas(const std::string& line) const;
    // The user's Ctrl-C once the test (not the pre-scan) is at `point` in `state`.
    void InterruptTestAt(int point, RunState state);
    // Rows of a results file after its column header.
    std::vector<std::string> ResultRows(const std::string& resultsFile) const;

    TempFolder folder;
    FakeClock clock;
    FakePump pump{clock};
    SimulatedAdapter adapter;
    std::ostringstream out;
    std::ostringstream err;
    std::string settingsFile;
    // Standard error goes to `out` too, so the order of the two shows.
    bool mergeStreams = false;
    // Asked at every pump while the runner runs (the user's Ctrl-C).
    std::function<bool()> interrupted;
    // What draws the graph for --graph and the PDF for --report.
    cli::GraphWriter writeGraph;
    ReportPdfRenderer renderReport;
    // The runner's core while it runs.
    const Core* core = nullptr;
};

}  // namespace tv82::test
