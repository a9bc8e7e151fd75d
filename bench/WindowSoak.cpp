// A long run of the window with the diagnostics log on: the real windows, the real clock
// and event loop, the simulated instrument in-process. "&Diagnostics" opens the log
// window (logging on), then conventional tests of a Standard sweep run one after the
// other, their pre-scan values loaded as "Open Pre-Scans" loads them, for the minutes
// asked; "STOP" ends the last. The recovery journal is on, as in the program. The
// resident memory (VmRSS) of the process is printed at the start and every minute, with
// the points run and the log lines written so far.
// Usage: tv82_soak_window [minutes] [points per test] [dwell seconds]
//        (a display, or QT_QPA_PLATFORM=offscreen; scripts/soak.sh runs it)
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <string>

#include "BenchCore.h"
#include "BenchProcess.h"
#include "BenchWindow.h"
#include "app/Core.h"
#include "run/RunControls.h"

using namespace tv82;

int main(int argc, char** argv)
{
    const int minutes = bench::PositiveArgument(argc, argv, 1, 20);
    const int pointsPerTest = std::min(bench::PositiveArgument(argc, argv, 2, 200), 1995);
    const int dwellSeconds = bench::PositiveArgument(argc, argv, 3, 1);
    QApplication application(argc, argv);

    bench::WindowOnSimulator window(true);
    Core& core = window.core;
    ui::GuiShell& shell = window.shell;

    using Steady = std::chrono::steady_clock;
    const Steady::time_point start = Steady::now();
    const Steady::time_point end = start + std::chrono::minutes(minutes);
    long pointsBefore = 0;  // of the tests that have ended
    int tests = 0;
    const auto pointsRun = [&] { return pointsBefore + (core.run.runActive ? core.currentPoint : 0); };
    const auto sample = [&] {
        const double elapsed = std::chrono::duration<double>(Steady::now() - start).count() / 60.0;
        const uint64_t written = core.diagnosticsList.size() + core.diagnosticsList.dropped();
        std::printf("%6.1f min  VmRSS %8ld kB  tests %4d  points %7ld  log lines written %9llu  kept %7zu\n",
                    elapsed, bench::ResidentKiB(), tests, pointsRun(), static_cast<unsigned long long>(written),
                    core.diagnosticsList.size());
        std::fflush(stdout);
    };

    QTimer everyMinute;
    everyMinute.setInterval(60'000);
    QObject::connect(&everyMinute, &QTimer::timeout, [&] {
        sample();
        if (Steady::now() >= end && core.run.runActive)
            shell.screen().events().fire(runcontrol::StopButton, Event::Click);
    });

    QTimer::singleShot(0, [&] {
        shell.screen().StartSequence();
        shell.screen().events().fire("Diagnostics1", Event::Click);
        bench::LoadStandardPreScan(core, pointsPerTest, dwellSeconds, 5.0f);
        std::printf("conventional tests of %d points, dwell %d s, for %d min, diagnostics log on\n",
                    pointsPerTest, dwellSeconds, minutes);
        sample();
        everyMinute.start();
        while (Steady::now() < end) {
            window.operatorBox.clear();    // the scripted boxes' own record
            window.adapter.clearWrites();  // the double's own record of frames
            core.runs.Button15Click();
            ++tests;
            pointsBefore += core.currentPoint;
            if (!core.link.diagnosticsLogging) {
                std::fprintf(stderr, "the diagnostics log was switched off\n");
                break;
            }
        }
        sample();
        QApplication::quit();
    });
    QApplication::exec();
    return 0;
}
