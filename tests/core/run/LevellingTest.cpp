/*
 * Pins down the arithmetic that turns a target line into a level at a frequency, and the frames
 * that carry a set point or drive to the instrument. The arithmetic is called directly; the frame
 * checks send through a connected bench and read back what was sent.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RunBench.h"
#include "run/Levelling.h"
#include "run/RunControls.h"

namespace tv82 {
namespace {

// Between entries the level is linear in the logarithm of frequency: 31.62 is halfway from 10 to
// 100, giving 3 + 7 * 0.5 = 6.5. Below the first entry its own level holds.
TEST(Levelling, TargetLevelSearchesFromTheFirstEntryAtOrAboveTheFrequency)
{
    TargetLine line{};
    line[1] = {10.0f, 3.0f};
    line[2] = {100.0f, 10.0f};
    struct Case {
        float frequency;
        double level;
    } cases[] = {
        {31.62f, 6.5}, {10.0f, 3.0},   {9.9995f, 3.0},
        {5.0f, 3.0},   {100.0f, 10.0}, {150.0f, 0.0},  // past the last entry the search meets empty entries
    };
    for (const auto& c : cases) EXPECT_NEAR(TargetLevelOn(line, c.frequency), c.level, 0.0005) << c.frequency;

    TargetLine standard{};
    standard[1] = {0.15f, 10.0f};
    standard[2] = {80.0f, 10.0f};
    for (float f : {0.15f, 0.1515f, 1.0f, 33.3f, 79.99f, 80.0f})
        EXPECT_NEAR(TargetLevelOn(standard, f), 10.0, 1e-9) << f;

    // Thirty entries, none reaching the frequency: entry 30 is interpolated against 29.
    TargetLine full{};
    for (int k = 1; k <= 30; ++k)
        full[static_cast<size_t>(k)] = {static_cast<float>(k), static_cast<float>(k)};
    // The line runs on past its end: about 29 + 21.4 = 50.4, not held at 30.
    EXPECT_NEAR(TargetLevelOn(full, 60.0f), 29.0 + std::log(60.0 / 29.0) / std::log(30.0 / 29.0), 1e-4);
}

// The arguments are a frequency and its level, the frequency wanted, then the second pair. Equal
// frequencies would divide by log(1) = 0; a zero second pair is what an empty entry supplies.
TEST(Levelling, LogInterpolateRefusesDegenerateArguments)
{
    EXPECT_NEAR(LogInterpolate(10, 3, 31.6227766, 100, 10), 6.5, 1e-9);
    EXPECT_EQ(LogInterpolate(10, 3, 50, 0, 10), 0.0);
    EXPECT_EQ(LogInterpolate(10, 3, 50, 100, 0), 0.0);
    EXPECT_EQ(LogInterpolate(10, 3, 0, 100, 10), 0.0);
    EXPECT_EQ(LogInterpolate(10, 3, 50, 10, 10), 0.0);
}

TEST(Levelling, FrequencyFixed3)
{
    EXPECT_EQ(FrequencyFixed3(100.0f), "100.000");
    EXPECT_EQ(FrequencyFixed3(0.15f), "0.150");
    EXPECT_EQ(FrequencyFixed3(10.5f), "10.500");
}

// In the fourth byte Conventional sets 0x80 and a fixed drive sets 0x01, so together they give
// 0x81. The drive (300 = 01,2C) and the set point have separate places, and the unused one stays
// zero.
TEST(Levelling, LevelFramesAndTheTargetField)
{
    struct Case {
        uint8_t type;
        std::function<void(Core&)> send;
        std::string frame;
    } cases[] = {
        {testtype::Conventional, [](Core& c) { SendSetPoint(c, 0x1234); },
         "01,09,49,80,00,00,00,00,12,34,04"},
        {testtype::Enhanced, [](Core& c) { SendSetPoint(c, 0x1234); }, "01,09,49,00,00,00,00,00,12,34,04"},
        {testtype::Conventional, [](Core& c) { SendFixedDrive(c, 300); }, "01,09,49,81,01,2C,00,00,00,00,04"},
        {testtype::Enhanced, [](Core& c) { SendFixedDrive(c, 300); }, "01,09,49,01,01,2C,00,00,00,00,04"},
        {testtype::Conventional, [](Core& c) { SendFixedDrive(c, 0); }, "01,09,49,81,00,00,00,00,00,00,04"},
        {testtype::Enhanced, [](Core& c) { SendZeroOutput(c); }, "01,09,49,01,00,00,00,00,00,00,04"},
    };
    for (const auto& c : cases) {
        test::RunBench bench;
        bench.Connect();
        bench.core.setup.testtype = c.type;
        c.send(bench.core);
        EXPECT_EQ(bench.Sent(), std::vector<std::string>{c.frame});
    }

    test::RunBench bench;
    bench.core.targetline[1] = {10.0f, 3.0f};
    bench.core.targetline[2] = {100.0f, 10.0f};
    EXPECT_NEAR(TargetLevel(bench.core, 31.62f), 6.5, 0.0005);
    EXPECT_EQ(bench.surface.text(runcontrol::TargetVolts), "6.50");
}

}  // namespace
}  // namespace tv82
