// Memory over long runs to the result limit on the fake clock: rounds of a Standard sweep
// of more frequencies than the tables hold (1 to 500 MHz in 0.2 % steps at 5 V, 1 s
// dwell), each a pre-scan to its 2000 entries and a conventional test to its limit, with
// the diagnostics log on, against the in-process simulated instrument. The resident
// memory (VmRSS) is read after every round; the first round fills the tables and the
// log's list, so the rounds after it must not grow.
//   growth = VmRSS after the last round / VmRSS after the first   (target at most 1.05)
// Usage: tv82_soak_result_limit [rounds]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchCore.h"
#include "BenchFigure.h"
#include "BenchProcess.h"
#include "app/Core.h"
#include "ports/Surface.h"
#include "support/FakeClock.h"
#include "support/FakePump.h"
#include "support/ScriptedOperator.h"
#include "support/SimulatedAdapter.h"

using namespace tv82;

int main(int argc, char** argv)
{
    const int rounds = argc > 1 && std::atoi(argv[1]) > 1 ? std::atoi(argv[1]) : 4;

    test::FakeClock clock;
    test::FakePump pump(clock);
    test::ScriptedOperator op;
    Surface surface;
    test::SimulatedAdapter adapter(clock);
    Core core(adapter, clock, pump, op, surface);

    // As after the start sequence: the instrument open, its calibration read.
    bench::ConnectAsAfterStart(core);
    core.commands.RequestCalibrationData();
    core.setupPanel.UpdateTestTypeControls();
    bench::TypeStandardSweep(core, "1", "500", "0.2", "5", "1");
    core.link.diagnosticsLogging = true;

    const long startKiB = bench::ResidentKiB();
    long firstKiB = 0;
    long lastKiB = 0;
    long points = 0;
    std::printf("VmRSS at the start   %8ld kB\n", startKiB);
    for (int round = 1; round <= rounds; ++round) {
        // The test doubles' own records of boxes and frames are not the program's memory.
        op.clear();
        adapter.clearWrites();
        core.runs.button2click();
        const int entries = core.preScan.preScanCount;
        core.runs.Button15Click();
        const auto ended = op.texts("confirmOk");
        if (entries != PreScanCapacity || ended.size() != 2 ||
            ended.back() != "The Run has Ended. (Maximum Results Allowed).") {
            std::fprintf(stderr, "round %d did not run to the limit\n", round);
            return 1;
        }
        points += entries + core.currentPoint;
        lastKiB = bench::ResidentKiB();
        if (round == 1) firstKiB = lastKiB;
        std::printf(
            "VmRSS after round %-3d %8ld kB  (%ld points, %zu log lines kept, %llu dropped, "
            "%.1f h on the fake clock)\n",
            round, lastKiB, points, core.diagnosticsList.size(),
            static_cast<unsigned long long>(core.diagnosticsList.dropped()),
            static_cast<double>(clock.monotonicNanoseconds()) / 3.6e12);
        std::fflush(stdout);
    }
    bench::PrintFigure("runs to the result limit: memory growth", static_cast<double>(lastKiB), "kB",
                       static_cast<double>(firstKiB), "after the first run", 1.05);
    return 0;
}
