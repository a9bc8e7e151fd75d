// A sweep with more frequencies than the tables hold, run from the pre-scan to the end of
// the conventional test: both stop at their limit, leave the instrument safe, and what
// was recorded is saved whole.
#include <gtest/gtest.h>

#include <vector>

#include "RunBench.h"
#include "app/CoreScopes.h"
#include "files/SetupFiles.h"
#include "run/RunControls.h"
#include "support/TempFolder.h"
#include "usbi2cio/InstrumentModel.h"

namespace tv82 {
namespace {

using test::RunBench;
using test::SafeEndFrames;

bool EndsWith(const std::vector<std::string>& frames, const std::vector<std::string>& tail)
{
    return frames.size() >= tail.size() && std::equal(tail.begin(), tail.end(), frames.end() - tail.size());
}

TEST(ResultLimit, ASweepBeyondTheTablesEndsAtTheLimitsSafelyAndSavesWhatWasRecorded)
{
    test::TempFolder temp;
    RunBench bench;
    bench.core.setup.customstepsize = 1.0f;  // as the settings file gives it; the file is read back below
    bench.Connect();
    bench.Standard("1", "500", "0.2", "5", "1");  // over 3000 frequencies
    bench.core.runs.button2click();
    ASSERT_EQ(bench.core.preScan.preScanCount, PreScanCapacity);
    EXPECT_TRUE(EndsWith(bench.Sent(), SafeEndFrames));

    bench.core.runs.Button15Click();

    EXPECT_EQ(bench.ErrorTexts(),
              (std::vector<std::string>{"The Run has Ended. (Maximum Results Allowed).",
                                        "The Run has Ended. (Maximum Results Allowed)."}));
    EXPECT_EQ(bench.core.currentPoint, 1995);
    EXPECT_FALSE(bench.core.run.runActive);
    EXPECT_EQ(bench.core.run.runState, RunState::Idle);
    EXPECT_TRUE(EndsWith(bench.Sent(), SafeEndFrames));
    EXPECT_FALSE(bench.adapter.model().outputOn());
    EXPECT_FALSE(bench.adapter.model().promptOn());
    EXPECT_FALSE(bench.surface.enabled(runcontrol::StopButton));
    EXPECT_TRUE(bench.surface.enabled(runcontrol::ConventionalTestButton));

    // The results file holds every recorded point, the last one included.
    const std::string file = temp.folder() + "LIMIT.RF";
    ASSERT_FALSE(SaveResultsFile(bench.core, file));
    const ResultRecord last = bench.core.SweepResults[1995];
    bench.core.SweepResults = ResultTable{};
    bench.core.currentPoint = 0;
    ASSERT_TRUE(ReadResultsFile(bench.core, file));
    EXPECT_EQ(bench.core.currentPoint, 1995);
    // Rows keep the frequency to 10 kHz.
    EXPECT_NEAR(bench.core.SweepResults[1995].frequencyMHz, last.frequencyMHz, 0.005);
    EXPECT_NEAR(last.frequencyMHz, bench.core.preScan[1995].frequencyMHz, 1e-4);
    EXPECT_NEAR(bench.core.SweepResults[1995].recordedLevelVolts, 5.0f, 0.01f);
}

}  // namespace
}  // namespace tv82
