// What the recovery journal adds to every point a run records: the point's line (and the
// header line that changed with it) appended and flushed to disk with fdatasync, against
// the same loop with the journal off. Target: below 1 % of the shortest dwell (1 s).
// The journal is written in the working folder (a real disk, not a memory file system).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchFigure.h"
#include "core/storage/SampleSetup.h"
#include "storage/RecoveryJournal.h"
#include "storage/ResultsFile.h"

namespace {

using namespace tv82;

constexpr int Points = 400;
constexpr double ShortestDwellUs = 1e6;

// Microseconds per point for a run of Points points, the journal on or off.
double PerPointUs(const std::filesystem::path& folder, bool journalOn)
{
    SystemSettings settings;
    settings.userdatapath = folder.string() + "/";
    RecoveryJournal journal(settings);
    if (journalOn) journal.Enable();
    auto table = std::make_unique<ResultTable>();
    TestSetup setup = test::SampleSetup();
    const EutChannels channels = test::SampleChannels();
    journal.BeginResults(
        "4 March 2025 09:07",
        [&] { return ResultsFileLines({"4 March 2025 09:07", "Bench", "", {}}, setup, channels, *table, 0); },
        *table, false);

    int64_t spent = 0;
    float frequency = 0.15f;
    for (int point = 1; point <= Points; ++point) {
        ResultRecord& record = (*table)[point];
        record.frequencyMHz = frequency;
        record.recordedLevelVolts = 10.0f;
        record.channelMax = {2.5f + 0.001f * static_cast<float>(point), 1.0f, 0.5f, 3.0f};
        record.channelMin = {2.4f, 0.9f, 0.4f, 2.9f};
        setup.Currentfreq = frequency;
        frequency *= 1.01f;
        const int64_t started = bench::WallNs();
        journal.RecordPoint(point);
        spent += bench::WallNs() - started;
    }
    journal.EndRun(0, Points);
    if (std::string problem = journal.TakeProblem(); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return -1;
    }
    return static_cast<double>(spent) / 1000.0 / Points;
}

}  // namespace

int main()
{
    const std::filesystem::path folder = std::filesystem::current_path() / "journal-bench";
    std::filesystem::create_directories(folder);
    const double off = PerPointUs(folder, false);
    const double on = PerPointUs(folder, true);
    std::filesystem::remove_all(folder);
    if (on < 0) return 1;
    std::printf("%d points: %.2f us per point without the journal, %.1f us with it (fdatasync each)\n", Points, off,
                on);
    bench::PrintFigure("journal per point", on, "us", ShortestDwellUs / 100, "1 % of the shortest dwell");
    return 0;
}
