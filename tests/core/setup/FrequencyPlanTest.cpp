#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "setup/FrequencyPlan.h"

namespace tv82 {
namespace {

using Floats = std::vector<float>;

TEST(FrequencyPlan, SweepEndsExactlyOnTheLastFrequency)
{
    // 11.025 passes 11 and is pulled back to it.
    EXPECT_EQ(SweepFrequencies(10.0f, 11.0f, 5.0f, 2000), (Floats{10.0f, 10.5f, 11.0f}));
    // Landing exactly on 11 is not the last point; the next step is pulled back again.
    EXPECT_EQ(SweepFrequencies(10.0f, 11.0f, 10.0f, 2000), (Floats{10.0f, 11.0f, 11.0f}));
    // A last frequency below the first (the custom rows need not ascend).
    EXPECT_EQ(SweepFrequencies(100.0f, 50.0f, 5.0f, 2000), (Floats{100.0f, 50.0f}));
}

TEST(FrequencyPlan, StepFlagsOnlyThePulledBackPoint)
{
    SweepStep exact = StepFrequency(10.0f, 11.0f, 10.0f);
    EXPECT_EQ(exact.frequencyMHz, 11.0f);
    EXPECT_FALSE(exact.lastPoint);
    SweepStep past = StepFrequency(11.0f, 11.0f, 10.0f);
    EXPECT_EQ(past.frequencyMHz, 11.0f);
    EXPECT_TRUE(past.lastPoint);
}

TEST(FrequencyPlan, EachFrequencyIsRoundedOnceToSinglePrecision)
{
    Floats points = SweepFrequencies(0.15f, 80.0f, 1.0f, 2000);
    ASSERT_GT(points.size(), 3u);
    EXPECT_EQ(points[1], 0.1515f);
    EXPECT_EQ(points[2], 0.153015f);
    EXPECT_EQ(points.back(), 80.0f);
    EXPECT_LT(points[points.size() - 2], 80.0f);

    // Here a step worked out in single precision throughout would give 0.427967548.
    Floats tenPercent = SweepFrequencies(0.15f, 0.5f, 10.0f, 2000);
    ASSERT_GT(tenPercent.size(), 11u);
    EXPECT_EQ(tenPercent[11], 0.427967519f);
}

TEST(FrequencyPlan, SweepStopsAtTheCountLimit)
{
    EXPECT_EQ(SweepFrequencies(10.0f, 20.0f, 0.0f, 2000).size(), 2000u);
    EXPECT_TRUE(SweepFrequencies(10.0f, 20.0f, 5.0f, 0).empty());
}

TEST(FrequencyPlan, AutoIncreaseEndsOnTheEndLevel)
{
    EXPECT_EQ(AutoIncreaseLevels(1.0f, 1.0f, 3.0f, 2000), (Floats{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(AutoIncreaseLevels(1.0f, 0.7f, 3.0f, 2000), (Floats{1.0f, 1.7f, 2.4f, 3.0f}));
    EXPECT_EQ(AutoIncreaseLevels(1.0f, 0.7f, 2.0f, 2000), (Floats{1.0f, 1.7f, 2.0f}));
    EXPECT_EQ(AutoIncreaseLevels(1.0f, 0.0f, 3.0f, 50).size(), 50u);

    LevelStep third = AutoIncreaseLevel(1.0f, 0.7f, 3.0f, 2);
    EXPECT_EQ(third.levelVolts, 2.4f);
    EXPECT_FALSE(third.lastLevel);
}

TEST(FrequencyPlan, EstimateCountsThePointPastTheEnd)
{
    EXPECT_EQ(EstimatePointCount(100.0f, 120.0f, 1.0f), 20);
    EXPECT_EQ(EstimateSweepSeconds(100.0f, 120.0f, 1.0f, 1), 235);
    EXPECT_EQ(EstimatePointCount(10.0f, 11.0f, 10.0f), 3);  // 11 is not past 11
    EXPECT_EQ(EstimatePointCount(10.0f, 11.0f, 5.0f), 3);
    EXPECT_EQ(EstimatePointCount(100.0f, 50.0f, 5.0f), 2);
    // A 0 % step from the settings file counts up to its limit.
    EXPECT_EQ(EstimatePointCount(10.0f, 11.0f, 0.0f), 1001);
    EXPECT_EQ(EstimateSweepSeconds(10.0f, 11.0f, 0.0f, 5), 15 * 1001 + 15);
    EXPECT_EQ(EstimateSweepSeconds(10.0f, 11.0f, 0.0f, std::numeric_limits<int32_t>::max()),
              std::numeric_limits<int32_t>::max());
}

}  // namespace
}  // namespace tv82
