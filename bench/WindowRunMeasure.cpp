// Measures the CPU share of the program's window during a conventional test whose
// graph grows on the report panel: the real windows, the real clock and event loop, the
// simulated instrument in-process, and pre-scan values loaded as "Open Pre-Scans" loads
// them. After every point the run redraws the bars and the graph and the window paints
// them.
//   CPU share = CPU time of the process during the test / wall time of the test
//               (target below 0.5 %)
// Usage: tv82_measure_window [points] [dwell seconds]   (a display, or QT_QPA_PLATFORM=offscreen)

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <string>

#include "BenchFigure.h"
#include "BenchCore.h"
#include "BenchProcess.h"
#include "BenchWindow.h"
#include "app/Core.h"

using namespace tv82;

int main(int argc, char** argv)
{
    const int points = bench::PositiveArgument(argc, argv, 1, 10);
    const int dwellSeconds = bench::PositiveArgument(argc, argv, 2, 2);
    QApplication application(argc, argv);

    bench::WindowOnSimulator window(false);
    Core& core = window.core;
    ui::GuiShell& shell = window.shell;

    double cpuSeconds = 0;
    double wallSeconds = 0;
    QTimer::singleShot(0, [&] {
        shell.screen().StartSequence();
        bench::LoadStandardPreScan(core, points, dwellSeconds, 5.0f);
        shell.screen().events().fire("Button7", Event::Click);  // the report panel, where the graph grows

        const int64_t wallStart = window.clock.monotonicNanoseconds();
        const double cpuStart = bench::ProcessCpuSeconds();
        core.runs.Button15Click();
        cpuSeconds = bench::ProcessCpuSeconds() - cpuStart;
        wallSeconds = static_cast<double>(window.clock.monotonicNanoseconds() - wallStart) / 1e9;
        QApplication::quit();
    });
    QApplication::exec();

    int recorded = 0;
    for (int n = 1; n <= ResultCapacity && core.SweepResults[n].frequencyMHz > 0; ++n) recorded = n;
    const auto ended = window.operatorBox.texts("confirmOk");
    std::printf("conventional test in the window: %d points recorded, dwell %d s, ended \"%s\"\n", recorded,
                dwellSeconds, ended.empty() ? "" : ended.back().c_str());
    std::printf("wall time            %8.3f s\n", wallSeconds);
    std::printf("CPU time             %8.3f s\n", cpuSeconds);
    bench::PrintFigure("window during a growing run: CPU share", 100.0 * cpuSeconds / wallSeconds, "%", 0.5);
    return 0;
}
