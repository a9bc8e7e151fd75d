// The time left of a run at its own pace, and the window's progress read-out: counted
// on the fake clock through a pre-scan and a conventional test.
#include <gtest/gtest.h>

#include <optional>

#include "RunBench.h"
#include "run/RunControls.h"
#include "run/RunPace.h"
#include "text/SetupText.h"

namespace tv82 {
namespace {

constexpr int64_t Second = 1'000'000'000;

TEST(RunPace, TheTimeLeftFollowsThePointsDoneNotTheEstimate)
{
    struct Case {
        int done;
        int64_t doneAtNs;  // when the last of them ended
        int64_t nowNs;
        int expected;
        std::optional<int32_t> seconds;
    } cases[] = {
        {0, 0, 5 * Second, 3, std::nullopt},   // no pace before a point is done
        {1, 10 * Second, 10 * Second, 3, 20},  // 10 s a point, two to come
        {1, 10 * Second, 14 * Second, 3, 16},  // the point in progress has had 4 s of its 10
        {1, 10 * Second, 25 * Second, 3, 10},  // it overran: all but done, one more to come
        {2, 3 * Second, 3 * Second, 3, 2},     // 1.5 s a point, rounded up
        {3, 30 * Second, 31 * Second, 3, 0},
        {4, 30 * Second, 31 * Second, 3, 0},             // more done than planned
        {1, 10 * Second, 10 * Second, 0, std::nullopt},  // no planned length
    };
    for (const Case& c : cases) {
        RunPace pace;
        pace.Start(0);
        pace.Update(c.done, c.doneAtNs);
        pace.Update(c.done, c.nowNs);  // the same count again moves nothing
        EXPECT_EQ(pace.RemainingSeconds(c.expected, c.nowNs), c.seconds)
            << c.done << " done at " << c.doneAtNs << ", now " << c.nowNs;
    }
}

TEST(RunPace, TheReadOutCountsPointsAndTheTimeLeft)
{
    EXPECT_EQ(RunProgressText(2, 10, 75), "Point 2 of 10   Time Left 01:15");
    EXPECT_EQ(RunProgressText(1, 633, std::nullopt), "Point 1 of 633   Time Left --:--");
    EXPECT_EQ(RunProgressText(4, 0, std::nullopt), "Point 4");  // a manual Single run
    EXPECT_EQ(RunProgressText(5, 4, 0), "Point 5 of 5   Time Left 00:00");
}

TEST(RunPace, TheWindowShowsAConventionalRunsProgressAndClearsItAtTheEnd)
{
    test::RunBench bench;
    bench.Connect();
    struct Shown {
        std::string text;
        int64_t atNs;
    };
    std::vector<Shown> shown;
    bench.pump.always([&] {
        const std::string text = bench.surface.text(runcontrol::ProgressText);
        if (shown.empty() || shown.back().text != text)
            shown.push_back({text, bench.clock.monotonicNanoseconds()});
    });
    bench.ShortPreScan();
    ASSERT_EQ(bench.core.preScan.preScanCount, 3);
    EXPECT_EQ(bench.surface.text(runcontrol::ProgressText), "");
    auto firstWith = [&shown](const std::string& start, size_t from = 0) {
        for (size_t i = from; i < shown.size(); ++i)
            if (shown[i].text.rfind(start, 0) == 0) return i;
        return shown.size();
    };
    EXPECT_LT(firstWith("Point 1 of 3   Time Left --:--"), shown.size());
    EXPECT_LT(firstWith("Point 3 of 3   Time Left "), shown.size());

    const size_t testFrom = shown.size();
    bench.core.runs.Button15Click();
    EXPECT_EQ(bench.surface.text(runcontrol::ProgressText), "");

    const size_t first = firstWith("Point 1 of 3   Time Left --:--", testFrom);
    const size_t second = firstWith("Point 2 of 3   Time Left ", testFrom);
    ASSERT_LT(first, shown.size());
    ASSERT_LT(second, shown.size());
    // Two points to come at the pace of the first: twice the time it took, to the second.
    const int64_t firstPointNs = shown[second].atNs - shown[first].atNs;
    const int64_t leftSeconds = (2 * firstPointNs + Second - 1) / Second;
    const std::string expected =
        "Point 2 of 3   Time Left " + FormatDuration(static_cast<int32_t>(leftSeconds));
    const std::string alsoRight =
        "Point 2 of 3   Time Left " + FormatDuration(static_cast<int32_t>(leftSeconds - 1));
    EXPECT_TRUE(shown[second].text == expected || shown[second].text == alsoRight) << shown[second].text;
    // Far below the estimate's 11 s a point: a 1 s dwell takes a few seconds here.
    EXPECT_LT(leftSeconds, 2 * 11);
}

}  // namespace
}  // namespace tv82
