// Measures a short conventional test against the in-process simulated instrument on the
// real clock, with a pump that sleeps:
//   CPU share   = CPU time of the process during the run / wall time of the run
//                 (the run should sleep through its waits: target below 0.2 %);
//   time ratio  = wall time of the run / the time the run prescribes, taken from the same
//                 test on the fake clock, where every wait lasts exactly what it asks for
//                 and nothing else takes time (target within 5 %).
// Usage: tv82_measure_run [points] [dwell seconds]

#include <cstdio>
#include <string>

#include "BenchFigure.h"
#include "BenchCore.h"
#include "BenchProcess.h"
#include "app/Core.h"
#include "ports/SleepingPump.h"
#include "ports/Surface.h"
#include "support/FakeClock.h"
#include "support/FakePump.h"
#include "support/ScriptedOperator.h"
#include "support/SimulatedAdapter.h"

namespace {

using namespace tv82;

// The instrument connected and a pre-scan of `points` entries from 10 MHz in 1 % steps
// loaded, as after the start sequence and "Open Pre-Scans".
void Prepare(Core& core, int points, int dwellSeconds)
{
    bench::ConnectAsAfterStart(core);
    bench::LoadStandardPreScan(core, points, dwellSeconds, 10.0f);
}

}  // namespace

int main(int argc, char** argv)
{
    const int points = bench::PositiveArgument(argc, argv, 1, 5);
    const int dwellSeconds = bench::PositiveArgument(argc, argv, 2, 2);

    // The prescribed time: the same test where waiting costs exactly what it asks for.
    double prescribedSeconds = 0;
    {
        test::FakeClock clock;
        test::FakePump pump(clock);
        test::ScriptedOperator op;
        Surface surface;
        test::SimulatedAdapter adapter(clock);
        Core core(adapter, clock, pump, op, surface);
        Prepare(core, points, dwellSeconds);
        const int64_t start = clock.monotonicNanoseconds();
        core.runs.Button15Click();
        prescribedSeconds = static_cast<double>(clock.monotonicNanoseconds() - start) / 1e9;
    }

    SystemClock clock;
    SleepingPump pump(clock);
    test::ScriptedOperator op;
    Surface surface;
    test::SimulatedAdapter adapter(clock);
    Core core(adapter, clock, pump, op, surface);
    Prepare(core, points, dwellSeconds);

    const int64_t wallStart = clock.monotonicNanoseconds();
    const double cpuStart = bench::ProcessCpuSeconds();
    core.runs.Button15Click();
    const double cpuSeconds = bench::ProcessCpuSeconds() - cpuStart;
    const double wallSeconds = static_cast<double>(clock.monotonicNanoseconds() - wallStart) / 1e9;

    const auto ended = op.texts("confirmOk");
    std::printf("conventional test: %d points, dwell %d s, ended \"%s\"\n", points, dwellSeconds,
                ended.empty() ? "" : ended.back().c_str());
    std::printf("wall time            %8.3f s\n", wallSeconds);
    std::printf("prescribed time      %8.3f s\n", prescribedSeconds);
    std::printf("CPU time             %8.3f s\n", cpuSeconds);
    std::printf("CPU share            %8.3f %%  (target < 0.2 %%)\n", 100.0 * cpuSeconds / wallSeconds);
    std::printf("wall / prescribed    %8.4f    (target within 5 %%)\n", wallSeconds / prescribedSeconds);
    tv82::bench::PrintFigure("real-clock run: CPU share", 100.0 * cpuSeconds / wallSeconds, "%", 0.2);
    tv82::bench::PrintFigure("real-clock run: wall time", wallSeconds, "s", prescribedSeconds,
                             "prescribed waits", 1.05);
    return 0;
}
