// The results archive on SQLite at lab scale: archiving a 2000-point run (with its
// results file), and listing or searching an archive of 10,000 runs; then verifying it
// all, reported as a figure of its own. Targets: each of the first two well under 100 ms.
// The archive is made in the working folder (a real disk), filled in one transaction.
// Each list and search is timed several times: the figure is the median, the line
// before it gives the lowest, median and highest.
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BenchFigure.h"
#include "archive/ArchiveVerify.h"
#include "archive/RunContent.h"
#include "archive/Sha256.h"
#include "archive/sql/SqlArchiveStore.h"

namespace {

using namespace tv82::archive;
using Clock = std::chrono::steady_clock;

constexpr int Runs = 10000;
constexpr int Repeats = 15;

double Ms(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

ArchivedRun Run(int index, int points)
{
    ArchivedRun run;
    run.station = "bench-" + std::to_string(index % 4);
    run.operatorName = index % 3 == 0 ? "bob" : "ann";
    run.started = "2026-" + std::string(index % 12 < 9 ? "0" : "") + std::to_string(index % 12 + 1) + "-15 09:00:00";
    run.ended = run.started;
    run.title = "EUT " + std::to_string(index);
    run.procedureName = "IEC 61000-4-6";
    run.mode = "Conventional Standard";
    run.levels = "10.00 V";
    std::string file;
    for (int p = 0; p < points; ++p) {
        const bool fault = p == 7 && index % 5 == 0;
        run.rows.push_back({std::string("  150.00, 10.00,   ") + (fault ? "1" : "0") +
                                ",  1.000,  0.500,  1.000,  0.500,  1.000,  0.500,  1.000,  0.500,",
                            fault ? "A" : ""});
        file += run.rows.back().text + "\r\n";
    }
    run.files.push_back({filerole::Results, "/lab/" + run.title + ".RF", Sha256Hex(file), file, file.size()});
    return run;
}

// Times `list` Repeats times; prints the spread and the median as the figure.
void Measure(const std::string& name, const std::function<size_t()>& list)
{
    std::vector<double> times;
    size_t listed = 0;
    for (int i = 0; i < Repeats; ++i) {
        const Clock::time_point start = Clock::now();
        listed = list();
        times.push_back(Ms(start));
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("%s: %zu listed; min %.1f ms, median %.1f ms, max %.1f ms over %d runs\n", name.c_str(), listed,
                times.front(), median, times.back(), Repeats);
    tv82::bench::PrintFigure(name + " (SQLite, median)", median, "ms", 100);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const std::filesystem::path file = std::filesystem::current_path() / "tv82-bench-archive.db";
    std::filesystem::remove(file);
    ArchiveConnection connection;
    connection.sqliteFile = file.string();
    {
        SqlArchiveStore store(connection);
        Clock::time_point start = Clock::now();
        std::vector<ArchivedRun> runs;
        runs.reserve(Runs);
        for (int i = 0; i < Runs; ++i) runs.push_back(Run(i, 10));
        store.AppendAll(runs);
        runs.clear();
        std::printf("filled the archive with %d runs in %.1f s\n", Runs, Ms(start) / 1000);

        ArchivedRun big = Run(Runs + 1, 2000);
        start = Clock::now();
        store.Append(big);
        tv82::bench::PrintFigure("archive a 2000-point run (SQLite)", Ms(start), "ms", 100);

        Measure("list 10,000 runs", [&] { return store.List(ArchiveFilter{}).size(); });
        Measure("search 10,000 runs by text, date and verdict", [&] {
            ArchiveFilter search;
            search.text = "eut 99";
            search.since = "2026-03-01";
            search.eutFault = false;
            return store.List(search).size();
        });
        Measure("search 10,000 runs by station and operator", [&] {
            ArchiveFilter search;
            search.station = "bench-2";
            search.operatorName = "bob";
            return store.List(search).size();
        });
        Measure("search 10,000 runs for EUT faults in a month", [&] {
            ArchiveFilter search;
            search.since = "2026-06-01";
            search.until = "2026-06-30";
            search.eutFault = true;
            return store.List(search).size();
        });

        start = Clock::now();
        const VerifyReport report = VerifyRuns(store.AllRuns());
        tv82::bench::PrintFigure("verify 10,001 runs (SQLite, " + std::string(report.ok() ? "ok" : "PROBLEMS") + ")",
                                 Ms(start), "ms", 10000);
    }
    std::filesystem::remove(file);
    return 0;
}
