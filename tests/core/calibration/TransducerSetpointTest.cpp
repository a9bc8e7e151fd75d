/*
 * Checks how a level wanted at a CDN is turned into a feedback voltage, an instrument set point
 * and the factor between the two voltages. Small characteristics are built in memory and passed
 * straight to ConvertThroughCharacteristic, which interpolates first between rows by frequency and
 * then between grid levels by voltage. The last test goes through TransducerSetpoint instead,
 * which takes the characteristic from a Core and leaves the factor, level limit and diagnostics
 * text there and on the surface. Unusable tables must end at set point 1 and factor 1, with or
 * without a warning.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "app/CalibrationOfCore.h"
#include "app/Core.h"
#include "calibration/CdnControls.h"
#include "calibration/TransducerSetpoint.h"
#include "link/ReplyFrames.h"
#include "support/FakeClock.h"
#include "support/FakePump.h"
#include "support/ScriptedAdapter.h"
#include "support/ScriptedOperator.h"

namespace tv82 {
namespace {

struct Row {
    float frequencyMHz;
    std::array<float, 4> outputs;
};

TransducerCharacteristic Characteristic(const std::vector<Row>& rows)
{
    TransducerCharacteristic characteristic;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Input row i goes to table row i + 1, so rowCount is also the index of the last row in
        // use.
        characteristic.rows[i + 1].frequencyMHz = rows[i].frequencyMHz;
        characteristic.rows[i + 1].outputVolts = rows[i].outputs;
    }
    characteristic.rowCount = static_cast<int32_t>(rows.size());
    return characteristic;
}

// The characteristic of the worked example: outputs doubling from 10 to 20 MHz.
const TransducerCharacteristic Doubling = Characteristic({{10, {1, 2, 4, 8}}, {20, {2, 4, 8, 16}}});
// Lies below each frequency converted with it here; the lowest is 1 MHz.
constexpr float MinFrequency = 0.09f;

TEST(TransducerSetpoint, ConvertsThroughBothInterpolations)
{
    struct Case {
        const char* name;
        double volts;
        float frequencyMHz;
        double feedbackVolts;
        // Held within 1 to 1024: 0 V still gives 1, and 28 V of feedback stops at 1024.
        uint16_t setPoint;
        // Feedback volts over wanted volts, as in 2.75 / 5 = 0.55. At 0 V that quotient does not
        // exist, and the factor is 1.
        float factor;
    } cases[] = {
        // Outputs 1.5, 3, 6, 12 V; 5 V lies between 3 and 5.4 V: 1.5 + 1.5 x 2 / 2.4.
        {"mid-table", 5.0, 15.0f, 2.75, 112, 0.55f},
        {"0 V", 0.0, 15.0f, 0.0, 1, 1.0f},
        {"on a grid level and a row", 10.0, 20.0f, 8.0, 327, 0.8f},
        // Above 18 V from the 10 V and 18 V outputs: 8 + 8 x 20 / 8 = 28 V, beyond full scale.
        {"top of the range", 30.0, 20.0f, 28.0, 1024, 28.0f / 30.0f},
        // Beyond the last row from the last two rows: outputs 3, 6, 12, 24 at 30 MHz.
        {"beyond the last row", 5.0, 30.0f, 5.5, 224, 1.1f},
        // Below the first row from the first two rows: outputs 0.5, 1, 2, 4 at 5 MHz.
        {"below the first row", 5.0, 5.0f, 0.5 + 0.5 * 2 / 2.4, 37, (0.5f + 0.5f * 2 / 2.4f) / 5},
        // 600 MHz is converted as 500 MHz: outputs 50, 100, 200, 400.
        {"above 500 MHz as at 500", 5.0, 600.0f, 50 + 50 * 2 / 2.4, 1024, (50.0f + 50.0f * 2 / 2.4f) / 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TransducerConversion conversion =
            ConvertThroughCharacteristic(Doubling, MinFrequency, c.volts, c.frequencyMHz);
        EXPECT_FALSE(conversion.failed);
        EXPECT_NEAR(conversion.feedbackVolts, c.feedbackVolts, 1e-5);
        EXPECT_EQ(conversion.setPoint, c.setPoint);
        EXPECT_NEAR(conversion.transducerFactor, c.factor, 1e-6);
    }
    const TransducerConversion mid = ConvertThroughCharacteristic(Doubling, MinFrequency, 5.0, 15.0f);
    // At 15 MHz, midway between the rows, each output is the mean of its two neighbours. The
    // leading 0 is the output at 0 V, which the rows do not store.
    EXPECT_EQ(mid.outputsVolts, (std::array<float, 5>{0.0f, 1.5f, 3.0f, 6.0f, 12.0f}));
}

TEST(TransducerSetpoint, TheRowsAroundTheFrequencyAreFound)
{
    // A row's four outputs are equal, so checking one is enough. The uneven spacing exposes a
    // wrong pair of rows: 55 MHz gives 2 + 45 / 90 = 2.5, and 300 MHz continues the last pair to 5
    // + 2 = 7.
    const TransducerCharacteristic rising =
        Characteristic({{1, {1, 1, 1, 1}}, {10, {2, 2, 2, 2}}, {100, {3, 3, 3, 3}}, {200, {5, 5, 5, 5}}});
    struct Case {
        float frequencyMHz;
        float output;
    } cases[] = {{1, 1}, {5.5f, 1.5f}, {10, 2}, {55, 2.5f}, {150, 4}, {300, 7}};
    for (const Case& c : cases) {
        const TransducerConversion conversion =
            ConvertThroughCharacteristic(rising, MinFrequency, 3.0, c.frequencyMHz);
        EXPECT_FLOAT_EQ(conversion.outputsVolts[1], c.output) << c.frequencyMHz;
    }
}

TEST(TransducerSetpoint, TablesWithoutTwoRowsGiveASafeAnswer)
{
    // No CDN loaded, or a file of headers alone (one zero row): the lowest set point.
    for (const TransducerCharacteristic& empty :
         {TransducerCharacteristic{}, Characteristic({{0, {0, 0, 0, 0}}})}) {
        const TransducerConversion conversion =
            ConvertThroughCharacteristic(empty, MinFrequency, 10.0, 50.0f);
        EXPECT_FALSE(conversion.failed);
        EXPECT_EQ(conversion.setPoint, 1);
        EXPECT_EQ(conversion.transducerFactor, 1.0f);
    }
    // One row holds at every frequency.
    const TransducerCharacteristic single = Characteristic({{10, {1, 2, 4, 8}}});
    // 10 V is a grid level, so the third output, 4 V, is expected unchanged below, on and above
    // the row's frequency.
    for (float f : {1.0f, 10.0f, 400.0f})
        EXPECT_NEAR(ConvertThroughCharacteristic(single, MinFrequency, 10.0, f).feedbackVolts, 4.0, 1e-9)
            << f;
}

TEST(TransducerSetpoint, AnUnusableCharacteristicWarnsAndGivesTheLowestSetPoint)
{
    test::FakeClock clock;
    test::FakePump pump(clock);
    test::ScriptedOperator op;
    Surface surface;
    test::ScriptedAdapter adapter;
    Core core(adapter, clock, pump, op, surface);

    core.transducer = Doubling;
    // Cleared first, so the 20 V found afterwards must have been set by the call.
    core.limits.maxlevel = 0;
    EXPECT_EQ(TransducerSetpoint(core, 5.0, 15.0f), 112);
    EXPECT_FLOAT_EQ(core.transducerFactor, 0.55f);
    EXPECT_EQ(core.limits.maxlevel, 20.0f);
    EXPECT_EQ(surface.text(cdncontrol::DiagnosticsTransducerSetPoint), "112");
    // The instrument's reading of 112 steps is the 5 V asked for.
    EXPECT_NEAR(LiveLevelVolts(112, core.transducerFactor), 5.0, 0.02);
    EXPECT_TRUE(op.shown.empty());

    // At 40 MHz the line through these two rows reaches minus five times the largest float, which
    // no float can hold. The second table claims one row more than there is room for, so it must
    // be refused before its rows are indexed.
    const float huge = std::numeric_limits<float>::max();
    for (const TransducerCharacteristic& broken :
         {Characteristic({{10, {huge, huge, huge, huge}}, {20, {-huge, -huge, -huge, -huge}}}), [] {
              TransducerCharacteristic tooMany;
              tooMany.rowCount = TransducerRowCapacity + 1;
              return tooMany;
          }()}) {
        // Each table must raise its own single warning, so the earlier one is dropped.
        op.clear();
        core.transducer = broken;
        EXPECT_EQ(TransducerSetpoint(core, 5.0, 40.0f), 1);
        EXPECT_EQ(core.transducerFactor, 1.0f);
        EXPECT_EQ(op.texts("warning"), std::vector<std::string>{"Transducer Characteristic File Error"});
    }
}

}  // namespace
}  // namespace tv82
