// "--graph": the runner hands the results graph as it stands at the end to the drawing
// it was given, also after a run that ended early.
#include <gtest/gtest.h>

#include "RunnerBench.h"
#include "app/Core.h"
#include "cli/ExitStatus.h"
#include "support/TempFolder.h"

namespace tv82::test {
namespace {

using cli::RunnerOptions;
namespace exitstatus = cli::exitstatus;

// Puts a callback in place of the bench's graph drawing, runs a setup and compares what the
// callback received with what the run must have left behind. The callback keeps plain copies in a
// vector owned by the test, so the checks after the run do not rely on the graph inputs still
// existing. The string it returns is the outcome: empty for success, otherwise a reason that
// reaches standard error along with the BadInput status. It has to be in place before the run
// starts.
struct DrawnGraph {
    int recordedPoints = 0;
    bool preScanShown = false;
    bool stressLevelShown = false;
    std::string file;
};

cli::GraphWriter Recording(std::vector<DrawnGraph>& drawn)
{
    return [&drawn](const GraphInputs& graph, const std::string& file) {
        DrawnGraph seen;
        // Points are numbered from 1. The highest one with a frequency above 0 wins, so the result
        // is 0 when nothing was recorded.
        for (int n = 1; n <= graph.currentPoint; ++n)
            if (graph.sweepResults[n].frequencyMHz > 0) seen.recordedPoints = n;
        seen.preScanShown = graph.toggles.preScan;
        seen.stressLevelShown = graph.toggles.stressLevel;
        seen.file = file;
        drawn.push_back(seen);
        return std::string();
    };
}

TEST(RunnerGraph, TheGraphIsDrawnAsItStandsAtTheEndAlsoAfterAStop)
{
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped" : "to the end");
        RunnerBench bench;
        std::vector<DrawnGraph> drawn;
        bench.writeGraph = Recording(drawn);
        // Stopping in the dwell of point 2 leaves points 1 and 2 recorded; the full run has all
        // three.
        if (stopped) bench.InterruptTestAt(2, RunState::Dwelling);
        RunnerOptions options;
        options.setupFile = bench.Setup();
        options.graphFile = bench.Path("graph.png");
        EXPECT_EQ(bench.Run(options), stopped ? exitstatus::RunFailed : exitstatus::Passed);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].recordedPoints, stopped ? 2 : 3);
        EXPECT_FALSE(drawn[0].preScanShown);  // the test start unticks "Pre Scan"
        EXPECT_TRUE(drawn[0].stressLevelShown);  // and ticks "Stress Level", which the pre-scan unticked
        EXPECT_EQ(drawn[0].file, options.graphFile);
    }
}

TEST(RunnerGraph, TheGraphIsDrawnInTheRangeTheSettingsHold)
{
    RunnerBench bench;
    // Appended to the settings already there, so the rest of the bench's configuration still
    // applies.
    bench.folder.write("TV82.INI", TempFolder::read(bench.settingsFile) + "plotrange=3\r\n");
    std::vector<Picture> drawn;
    bench.writeGraph = [&drawn](const GraphInputs& graph, const std::string&) {
        drawn.push_back(BuildGraphPicture(graph));
        return std::string();
    };
    RunnerOptions options;
    options.setupFile = bench.Setup();  // 10 to 12 MHz
    options.graphFile = bench.Path("graph.png");
    EXPECT_EQ(bench.Run(options), exitstatus::Passed);
    ASSERT_EQ(drawn.size(), 1u);

    // The Sweep range: the set point reaches from edge to edge, the axis counts megahertz.
    std::vector<PictureLine> setPoint;
    std::vector<std::string> labels;
    for (const PictureShape& shape : drawn[0].shapes) {
        // Lines of width 2 stand for the set point here. Only the first is kept, so the size check
        // below means "at least one was found".
        if (const auto* line = std::get_if<PictureLine>(&shape); line != nullptr && line->width == 2)
            if (setPoint.empty()) setPoint.push_back(*line);
        if (const auto* text = std::get_if<PictureText>(&shape); text != nullptr && text->y == 314)
            labels.push_back(text->text);
    }
    ASSERT_EQ(setPoint.size(), 1u);
    // The 800 units from 32 to 832 cover exactly the setup's 10 to 12 MHz.
    EXPECT_EQ(setPoint[0].x1, 32);
    EXPECT_EQ(setPoint[0].x2, 832);
    EXPECT_EQ(labels.front(), "10.0");
    EXPECT_EQ(labels.back(), "12.0");
}

TEST(RunnerGraph, AGraphThatCannotBeDrawnOrWrittenIsABadFile)
{
    // No writeGraph is set on this bench, which is what makes the runner answer that it cannot
    // draw.
    RunnerBench bench;
    RunnerOptions options;
    options.setupFile = bench.Setup();
    options.graphFile = bench.Path("graph.png");
    EXPECT_EQ(bench.Run(options), exitstatus::BadInput);
    EXPECT_TRUE(bench.ErrHas("tv82 run: --graph: this program cannot draw the results graph")) << bench.err.str();

    RunnerBench failing;
    failing.writeGraph = [](const GraphInputs&, const std::string&) { return std::string("Device full"); };
    options.setupFile = failing.Setup();
    options.graphFile = failing.Path("graph.png");
    EXPECT_EQ(failing.Run(options), exitstatus::BadInput);
    EXPECT_NE(failing.err.str().find("Device full"), std::string::npos) << failing.err.str();
}

}  // namespace
}  // namespace tv82::test
