// The results archive on SQLite at lab scale: archiving a 2000-point run (with its
// results file), and listing or searching an archive of 10,000 runs; then verifying it
// all, reported as a figure of its own. Targets: each of the first two well under 100 ms.
// The archive is made in the working folder (a real disk).
#include <QCoreApplication>

#include <chrono>
#include <filesystem>
#include <string>

#include "BenchFigure.h"
#include "archive/ArchiveVerify.h"
#include "archive/RunContent.h"
#include "archive/Sha256.h"
#include "archive/sql/SqlArchiveStore.h"

namespace {

using namespace tv82::archive;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

ArchivedRun Run(int index, int points)
{
    ArchivedRun run;
    run.station = "bench-" + std::to_string(index % 4);
    run.operatorName = "ann";
    run.started = "2026-" + std::string(index % 12 < 9 ? "0" : "") + std::to_string(index % 12 + 1) + "-15 09:00:00";
    run.ended = run.started;
    run.title = "EUT " + std::to_string(index);
    run.procedureName = "IEC 61000-4-6";
    run.mode = "Conventional Standard";
    run.levels = "10.00 V";
    std::string file;
    for (int p = 0; p < points; ++p) {
        run.rows.push_back({"  150.00, 10.00,   0,  1.000,  0.500,  1.000,  0.500,  1.000,  0.500,  1.000,  0.500,", ""});
        file += run.rows.back().text + "\r\n";
    }
    run.files.push_back({filerole::Results, "/lab/" + run.title + ".RF", Sha256Hex(file), file, file.size()});
    return run;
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
        for (int i = 0; i < 10000; ++i) {
            ArchivedRun run = Run(i, 10);
            store.Append(run);
        }
        ArchivedRun big = Run(10001, 2000);
        Clock::time_point start = Clock::now();
        store.Append(big);
        tv82::bench::PrintFigure("archive a 2000-point run (SQLite)", Ms(start), "ms", 100);

        start = Clock::now();
        ArchiveFilter all;
        const size_t listed = store.List(all).size();
        tv82::bench::PrintFigure("list 10,000 runs (SQLite, " + std::to_string(listed) + " listed)", Ms(start), "ms",
                                 100);
        start = Clock::now();
        ArchiveFilter search;
        search.text = "eut 99";
        search.since = "2026-03-01";
        search.eutFault = false;
        store.List(search);
        tv82::bench::PrintFigure("search 10,000 runs by text, date and verdict (SQLite)", Ms(start), "ms", 100);

        start = Clock::now();
        const VerifyReport report = VerifyRuns(store.AllRuns());
        tv82::bench::PrintFigure("verify 10,001 runs (SQLite, " + std::string(report.ok() ? "ok" : "PROBLEMS") + ")",
                                 Ms(start), "ms", 10000);
    }
    std::filesystem::remove(file);
    return 0;
}
