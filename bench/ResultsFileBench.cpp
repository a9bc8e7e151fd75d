// Writing and reading a results file of 2000 rows, in three parts, each the median of
// several rounds (the first one, cold, left out):
//   the program's own work: making the file's text (what the save writes) and reading
//     the file back through the program's command (the read parses every row and shows
//     the loaded setup), in CPU time of the thread; target below 1 ms;
//   apart: the atomic replacement of the file with its flush to disk, which is the
//     disk's time, not the program's (wall time);
//   the whole save and open through the program's file commands, flush included (wall
//     time, target below 5 ms).
// Beside the first: the floor, copying the file's bytes and finding its line ends.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchFigure.h"
#include "app/Core.h"
#include "app/CoreScopes.h"
#include "core/storage/SampleSetup.h"
#include "files/SetupFiles.h"
#include "ports/Surface.h"
#include "files/SetupFiles.h"
#include "storage/ResultsFile.h"
#include "storage/TextFile.h"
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

// The file's text as the save makes it.
std::string SavedText(const Core& core)
{
    const ResultsFileHeader header{core.session.clockText, core.resultsFile.title, core.resultsFile.procedurename, core.resultsFile.resultnotes};
    return ResultsFileText(header, core.setup, core.ansettings, core.SweepResults,
                           RecordedRows(core.SweepResults, core.currentPoint));
}

// The least any writer and reader of these bytes does: copy them and find the line ends.
size_t CopyAndCountLines(const std::string& bytes, std::string& copy)
{
    copy.assign(bytes);
    size_t lines = 0;
    for (const char* p = copy.data(); (p = static_cast<const char*>(std::memchr(p, '\n', copy.data() + copy.size() - p)));
         ++p)
        ++lines;
    return lines;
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

    std::vector<double> ownCpuMs, textCpuMs, readCpuMs, toDiskMs, commandsMs, floorCpuMs;
    bool ok = true;
    size_t bytes = 0;
    std::string copy;
    for (int round = 0; round < Rounds; ++round) {
        FillResults(core);
        const int64_t textStart = bench::ThreadCpuNs();
        const std::string text = SavedText(core);
        const int64_t textEnd = bench::ThreadCpuNs();
        const int64_t diskStart = bench::WallNs();
        ok = !WriteFileAtomically(file, text) && ok;
        const int64_t diskEnd = bench::WallNs();
        core.currentPoint = 0;
        const int64_t readStart = bench::ThreadCpuNs();
        ok = ReadResultsFile(core, file) && ok;
        const int64_t readEnd = bench::ThreadCpuNs();
        ok = ok && core.currentPoint == Rows;

        const int64_t commandsStart = bench::WallNs();
        ok = WriteResultsFile(core, file) && ok;
        core.currentPoint = 0;
        ok = ReadResultsFile(core, file) && ok;
        const int64_t commandsEnd = bench::WallNs();
        ok = ok && core.currentPoint == Rows;

        const int64_t floorStart = bench::ThreadCpuNs();
        ok = CopyAndCountLines(text, copy) > Rows && ok;
        const int64_t floorEnd = bench::ThreadCpuNs();
        bytes = text.size();
        if (round == 0) continue;
        textCpuMs.push_back((textEnd - textStart) / 1e6);
        readCpuMs.push_back((readEnd - readStart) / 1e6);
        ownCpuMs.push_back((textEnd - textStart + readEnd - readStart) / 1e6);
        toDiskMs.push_back((diskEnd - diskStart) / 1e6);
        commandsMs.push_back((commandsEnd - commandsStart) / 1e6);
        floorCpuMs.push_back((floorEnd - floorStart) / 1e6);
    }
    std::filesystem::remove_all(folder);
    if (!ok || !op.shown.empty()) {
        std::fprintf(stderr, "the results file did not go through\n");
        for (const auto& box : op.shown) std::fprintf(stderr, "%s: %s\n", box.kind.c_str(), box.text.c_str());
        return 1;
    }
    std::printf("results file of %d rows, %zu bytes, median of %d rounds\n", Rows, bytes, Rounds - 1);
    std::printf("text made (CPU)                  %7.3f ms\n", Median(textCpuMs));
    std::printf("read back (CPU)                  %7.3f ms\n", Median(readCpuMs));
    std::printf("replaced on disk, flushed (wall) %7.3f ms\n", Median(toDiskMs));
    std::printf("save + open commands (wall)      %7.3f ms\n", Median(commandsMs));
    const std::string figure = "2000-row results file: text + read, CPU";
    bench::PrintFigure(figure, Median(ownCpuMs), "ms", 1);
    bench::PrintBeside(figure, "floor: the bytes copied and their lines found", Median(floorCpuMs), "ms");
    bench::PrintBeside(figure, "apart: the file replaced and flushed to disk (wall)", Median(toDiskMs), "ms");
    bench::PrintFigure("2000-row results file: save + open commands, wall", Median(commandsMs), "ms", 5);
    return 0;
}
