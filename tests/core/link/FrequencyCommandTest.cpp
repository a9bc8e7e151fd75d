/*
 * Checks how a frequency becomes command text and which frequencies are warned about or refused.
 * The frames carry a band, a 32-bit word and a fixed apply command; the check works separately
 * from them, on the frequency, the test mode and a lower limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "link/FrequencyCommand.h"
#include "records/TestSetup.h"

namespace tv82 {
namespace {

struct FrameCase {
    float frequencyMHz;
    std::string band;
    std::string word;
};

TEST(FrequencyCommand, BandAndWordFrames)
{
    // The word, high byte first, is a value in MHz times 0x50000000 / 1000. Band 0 uses 1000 minus
    // the frequency, band 1 twice the frequency and band 2 the frequency itself: 100 gives 900 and
    // 48000000, 300 gives 600 and 30000000. 250 and 500 still belong to the lower band.
    const std::vector<FrameCase> cases = {
        {100.0f, "01,03,47,00,04", "01,06,46,48,00,00,00,04"},
        {300.0f, "01,03,47,01,04", "01,06,46,30,00,00,00,04"},
        {0.15f, "01,03,47,00,04", "01,06,46,4F,FC,ED,80,04"},  // the 32-bit float step shows in the low byte
        {250.0f, "01,03,47,00,04", "01,06,46,3C,00,00,00,04"},
        {250.5f, "01,03,47,01,04", "01,06,46,28,14,7B,00,04"},
        {500.0f, "01,03,47,01,04", "01,06,46,50,00,00,00,04"},
        {501.0f, "01,03,47,02,04", "01,06,46,28,14,7B,00,04"},
        {0.0f, "01,03,47,00,04", "01,06,46,50,00,00,00,04"},
        {1000.0f, "01,03,47,02,04", "01,06,46,50,00,00,00,04"},
    };
    for (const auto& c : cases) {
        const FrequencyFrames frames = FrequencyCommandFrames(c.frequencyMHz);
        EXPECT_EQ(frames.band, c.band) << c.frequencyMHz;
        EXPECT_EQ(frames.word, c.word) << c.frequencyMHz;
        EXPECT_EQ(frames.apply, "01,03,48,01,04");
    }
}

struct CheckCase {
    float frequencyMHz;
    uint8_t testmode;
    float minfrequencyMHz;
    bool accepted;
    std::string warning;
    std::string refusal;
};

TEST(FrequencyCommand, WarningsAndRefusals)
{
    // A warning alone does not refuse: 0.05 is below the limit of 0.09 and still accepted, while
    // -1 gets both texts. The limit is shown with one decimal, so 0.09 reads 0.1 and 29.97 reads
    // 30.0. NaN is refused without any text.
    const std::vector<CheckCase> cases = {
        {100.0f, testmode::Standard, 0.09f, true, "", ""},
        {1200.0f, testmode::Standard, 0.09f, false, "", "Frequency too High"},
        {-1.0f, testmode::Standard, 0.09f, false, "Start Frequency Less than    0.1 MHz.",
         "Frequency too Low"},
        {20.0f, testmode::Single, 29.97f, true, "Single Frequency Less than   30.0 MHz.", ""},
        {20.0f, testmode::Custom, 29.97f, true, "Start Frequency Less than   30.0 MHz.", ""},
        {20.0f, 0, 29.97f, true, "", ""},  // no mode, no warning
        {0.05f, testmode::Standard, 0.09f, true, "Start Frequency Less than    0.1 MHz.", ""},
        {std::numeric_limits<float>::quiet_NaN(), testmode::Standard, 0.09f, false, "", ""},
    };
    for (const auto& c : cases) {
        const FrequencyCheck check = CheckFrequency(c.frequencyMHz, c.testmode, c.minfrequencyMHz);
        EXPECT_EQ(check.accepted, c.accepted) << c.frequencyMHz;
        EXPECT_EQ(check.warning, c.warning) << c.frequencyMHz;
        EXPECT_EQ(check.refusal, c.refusal) << c.frequencyMHz;
    }
}

}  // namespace
}  // namespace tv82
