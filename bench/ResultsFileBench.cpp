// Writing and reading a results file of 2000 rows through the program's own file
// commands (the write replaces the file atomically and flushes it to disk; the read
// parses every row and shows the loaded setup). Target: both together below 5 ms.
// Median of several rounds, the first one (cold) left out.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "BenchClock.h"
#include "BenchFigure.h"
#include "app/Core.h"
#include "app/CoreScopes.h"
#include "core/storage/SampleSetup.h"
#include "files/SetupFiles.h"
#include "ports/Surface.h"
#include "support/FakeClock.h"
#include "support/FakePump.h"
#include "support/NoDeviceAdapter.h"
#include "support/ScriptedOperator.h"

namespace {

using namespace tv82;

constexpr int Rows = 2000;
constexpr int Rounds = 21;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void FillResults(Core& core)
{
    float frequency = 0.15f;
    for (int i = 1; i <= Rows; ++i) {
        ResultRecord& record = core.SweepResults[i];
        record.frequencyMHz = frequency;
        record.recordedLevelVolts = 10.0f;
        record.eutFault = (i % 97 == 0) ? 1 : 0;
        for (size_t channel = 0; channel < ChannelCount; ++channel) {
            record.channelMax[channel] =
                2.0f + 0.001f * static_cast<float>(i % 500) + static_cast<float>(channel);
            record.channelMin[channel] = 1.5f - 0.001f * static_cast<float>(i % 300);
        }
        frequency *= 1.003f;
    }
    core.currentPoint = Rows;
    core.session.clockText = "4 March 2025 09:07";
    core.resultsFile.title = "2000 points";
}

}  // namespace

int main()
{
    test::FakeClock clock;
    test::FakePump pump(clock);
    test::ScriptedOperator op;
    Surface surface;
    test::NoDeviceAdapter adapter;
    Core core(adapter, clock, pump, op, surface);
    core.setup = test::SampleSetup();
    core.setup.totaltime = 0;  // the shown panel estimates it afresh
    core.ansettings = test::SampleChannels();

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tv82-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "bench.RF").string();

    std::vector<double> writeMs;
    std::vector<double> readMs;
    std::vector<double> writeCpuMs;
    std::vector<double> readCpuMs;
    bool ok = true;
    for (int round = 0; round < Rounds; ++round) {
        FillResults(core);
        const int64_t writeStart = bench::WallNs();
        const int64_t writeCpuStart = bench::ThreadCpuNs();
        ok = WriteResultsFile(core, file) && ok;
        const int64_t readStart = bench::WallNs();
        const int64_t readCpuStart = bench::ThreadCpuNs();
        core.currentPoint = 0;
        ok = ReadResultsFile(core, file) && ok;
        const int64_t readEnd = bench::WallNs();
        const int64_t readCpuEnd = bench::ThreadCpuNs();
        ok = ok && core.currentPoint == Rows;
        if (round == 0) continue;
        writeMs.push_back((readStart - writeStart) / 1e6);
        readMs.push_back((readEnd - readStart) / 1e6);
        writeCpuMs.push_back((readCpuStart - writeCpuStart) / 1e6);
        readCpuMs.push_back((readCpuEnd - readCpuStart) / 1e6);
    }
    const auto bytes = std::filesystem::file_size(file);
    std::filesystem::remove_all(folder);
    if (!ok || !op.shown.empty()) {
        std::fprintf(stderr, "the results file did not go through\n");
        for (const auto& box : op.shown) std::fprintf(stderr, "%s: %s\n", box.kind.c_str(), box.text.c_str());
        return 1;
    }
    const double write = Median(writeMs);
    const double read = Median(readMs);
    std::printf("results file of %d rows, %ju bytes, median of %d rounds\n", Rows,
                static_cast<uintmax_t>(bytes), Rounds - 1);
    std::printf("write (with the flush to disk)  %7.3f ms, of it CPU %7.3f ms\n", write, Median(writeCpuMs));
    std::printf("read                            %7.3f ms, of it CPU %7.3f ms\n", read, Median(readCpuMs));
    bench::PrintFigure("2000-row results file: write + read", write + read, "ms", 5);
    return 0;
}
