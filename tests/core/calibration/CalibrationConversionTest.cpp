/*
 * Checks the conversions between a level and a set point against small hand-made calibration
 * tables whose results can be worked out on paper. A level is first turned into decibels, then
 * placed between rows by level and between columns by frequency, and the set point is
 * interpolated; the reverse conversion works on the same kind of table. The Try forms answer
 * nullopt when there is no result, while the plain forms turn that into a warning and 0. No test
 * shares state with another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "calibration/CalibrationConversions.h"
#include "support/ScriptedOperator.h"

namespace tv82 {
namespace {

constexpr float MinFrequency = 0.09f;

// Columns count from 1, so setpoints[0] goes to column 1 and setpoints[4] to column 5, while entry
// 0 keeps its default.
CalibrationRow MakeRow(float levelDb, std::array<float, 5> setpoints)
{
    CalibrationRow row;
    row.levelDb = levelDb;
    for (size_t k = 1; k <= 5; ++k) row.rowSetpoints[k] = setpoints[k - 1];
    return row;
}

// Columns at 1, 10, 100, 200 and 400 MHz; rows at 5, 10 and 15 dB.
CalibrationTable ThreeRowTable()
{
    // Row 0 stays at its default zeros and serves as the 0 dB, set point 0 end for levels below
    // row 1. rowCount covers rows 1 to 3 only, so it has to grow with any added row.
    CalibrationTable table;
    table.calibrationFrequencies = {0, 1, 10, 100, 200, 400};
    table.rows[1] = MakeRow(5, {1000, 1100, 1200, 1300, 1400});
    table.rows[2] = MakeRow(10, {2000, 2200, 2400, 2600, 2800});
    table.rows[3] = MakeRow(15, {4000, 4400, 4800, 5200, 5600});
    table.rowCount = 3;
    return table;
}

TEST(CalibrationConversion, InterpolateLinear)
{
    // The arguments are x0, x1, x, y0, y1: 5 lies halfway from 0 to 10, so the result lies halfway
    // from 0 to 100.
    EXPECT_EQ(InterpolateLinear(0, 10, 5, 0, 100), 50);
    EXPECT_EQ(InterpolateLinear(0, 10, 20, 0, 100), 200);  // extrapolates
    EXPECT_EQ(InterpolateLinear(3, 3, 5, 1, 2), 0);        // equal abscissas
}

TEST(CalibrationConversion, LevelsInDecibels)
{
    EXPECT_NEAR(LevelInDecibels(levelunit::Volts, 5.0f), 20.0 * std::log10(5.0) - 2.6, 1e-12);
    EXPECT_NEAR(LevelInDecibels(levelunit::Volts, 5.0f), 11.38, 0.005);
    // The logarithm has no finite value at 0 V and none for a negative voltage, so both are
    // expected to give 0 dB.
    EXPECT_EQ(LevelInDecibels(levelunit::Volts, 0.0f), 0.0);
    EXPECT_EQ(LevelInDecibels(levelunit::Volts, -3.0f), 0.0);
    EXPECT_EQ(LevelInDecibels(levelunit::Decibels, -2.5f), -2.5);
    EXPECT_EQ(LevelInDecibels(7, 12.0f), 0.0);
}

TEST(CalibrationConversion, LevelToSetpointAcrossTheTable)
{
    const CalibrationTable table = ThreeRowTable();
    struct Case {
        uint8_t unit;
        float level;
        float frequencyMHz;
        std::optional<uint16_t> setpoint;
    };
    // Worked through: 7.5 dB at 100 MHz lies halfway between 1200 at 5 dB and 2400 at 10 dB,
    // giving 1800. 5 V is 11.379 dB, so 2400 + 2400 × 1.379 / 5 gives 3062. At 500 MHz the last
    // two columns extrapolate to 2600 + 200 × 300 / 200 = 2900.
    const Case cases[] = {
        {levelunit::Decibels, 10, 100, 2400},    // on a column and a row
        {levelunit::Decibels, 10, 400, 2800},    // on the last column
        {levelunit::Decibels, 10, 55, 2300},     // between columns: linear in frequency
        {levelunit::Decibels, 7.5f, 100, 1800},  // between rows: linear in dB
        {levelunit::Decibels, 2.5f, 100, 600},   // below row 1: against the all-zero row 0
        {levelunit::Decibels, 10, 1, 2000},      // at the first column
        {levelunit::Decibels, 10, 0.5f, 2000},   // below it: the first column as it stands
        {levelunit::Decibels, 10, 0.01f, 2000},  // below the lowest frequency
        {levelunit::Decibels, 10, 600, 2900},    // as at 500 MHz, extrapolated from the last two columns
        {levelunit::Decibels, 10, 500, 2900},
        {levelunit::Decibels, 15, 100, 4800},  // exactly the highest row
        {levelunit::Volts, 5, 100, 3062},      // 11.38 dB
        {levelunit::Volts, 0, 100, 0},         // 0 V is 0 dB, not refused
        {levelunit::Volts, -1, 100, 0},
        {9, 12, 100, 0},                                   // unknown unit: 0 dB
        {levelunit::Decibels, 15.01f, 100, std::nullopt},  // above the highest row
        {levelunit::Volts, 20, 100, std::nullopt},
    };
    for (const Case& c : cases) {
        // Comparing the optional as a whole keeps a refusal distinct from a genuine set point of
        // 0. The unit is widened to int because a uint8_t would print as a character.
        EXPECT_EQ(TryLevelToSetpoint(table, MinFrequency, c.unit, c.level, c.frequencyMHz), c.setpoint)
            << "unit " << int{c.unit} << " level " << c.level << " at " << c.frequencyMHz;
    }
}

TEST(CalibrationConversion, FrequenciesBelowTheLowestAreTakenAtTheLowest)
{
    const CalibrationTable table = ThreeRowTable();
    // Lies between 10 and 100 MHz, so raising the frequency changes the result: 2200 + 200 × 19.97
    // / 90 is 2244.4, whereas 0.01 MHz taken as it stands would give the first column's 2000.
    const float raisedMinimum = 29.97f;
    auto at = [&](float minimum, float f) {
        return TryLevelToSetpoint(table, minimum, levelunit::Decibels, 10, f);
    };
    EXPECT_EQ(at(raisedMinimum, 0.01f), at(raisedMinimum, raisedMinimum));
    EXPECT_EQ(at(raisedMinimum, raisedMinimum), uint16_t{2244});
}

TEST(CalibrationConversion, SetpointsRoundHalvesToEven)
{
    CalibrationTable table;
    // With one column in use only the level is interpolated, and 2.5 dB is half of row 1's 5 dB,
    // so the result is half its set point. Rounding halves upwards would turn 500.5 into 501, and
    // truncating would turn 501.5 into 501, so the two values together rule out both.
    table.calibrationFrequencies = {0, 10, 0, 0, 0, 0};
    table.rows[1] = MakeRow(5, {1001, 0, 0, 0, 0});
    table.rows[2] = MakeRow(6, {1003, 0, 0, 0, 0});
    table.rowCount = 2;
    EXPECT_EQ(TryLevelToSetpoint(table, MinFrequency, levelunit::Decibels, 2.5f, 10),
              uint16_t{500});  // 500.5
    table.rows[1] = MakeRow(5, {1003, 0, 0, 0, 0});
    EXPECT_EQ(TryLevelToSetpoint(table, MinFrequency, levelunit::Decibels, 2.5f, 10),
              uint16_t{502});  // 501.5
}

TEST(CalibrationConversion, SetpointsOutsideTheirRangeFail)
{
    CalibrationTable table;
    // The entries at 1000 MHz take no part, so 500 MHz is extrapolated from 100 and 200 MHz. A
    // result that does not fit a uint16_t has to be refused, not wrapped.
    table.calibrationFrequencies = {0, 100, 200, 1000, 1000, 1000};
    table.rows[1] = MakeRow(5, {30000, 60000, 0, 0, 0});
    table.rowCount = 1;
    // Extrapolated to 500 MHz: 150000.
    EXPECT_EQ(TryLevelToSetpoint(table, MinFrequency, levelunit::Decibels, 5, 500), std::nullopt);
    table.rows[1] = MakeRow(5, {60000, 30000, 0, 0, 0});
    EXPECT_EQ(TryLevelToSetpoint(table, MinFrequency, levelunit::Decibels, 5, 500), std::nullopt);  // -60000
    EXPECT_EQ(TryLevelToSetpoint(table, MinFrequency, levelunit::Decibels, 5, 150), uint16_t{45000});
}

TEST(CalibrationConversion, ColumnsNotInUseAreNeverInterpolatedTowards)
{
    CalibrationTable table = ThreeRowTable();
    table.calibrationFrequencies = {0, 1, 10, 100, 1000, 1000};
    // The zeros make a wrong choice visible: interpolating from 2400 at 100 MHz towards 0 at 1000
    // MHz would lower the set point instead of continuing its rise.
    for (int r = 1; r <= 3; ++r) {
        table.rows[static_cast<size_t>(r)].rowSetpoints[4] = 0;
        table.rows[static_cast<size_t>(r)].rowSetpoints[5] = 0;
    }
    // Extrapolated from 10 and 100 MHz: 2200 + 200 × 290 / 90.
    EXPECT_EQ(TryLevelToSetpoint(table, MinFrequency, levelunit::Decibels, 10, 300), uint16_t{2844});

    table.calibrationFrequencies = {0, 50, 0, 0, 0, 0};  // one column: used alone
    EXPECT_EQ(TryLevelToSetpoint(table, MinFrequency, levelunit::Decibels, 10, 300), uint16_t{2000});
}

TEST(CalibrationConversion, ATableWithoutColumnFrequenciesCannotConvert)
{
    CalibrationTable table = ThreeRowTable();
    table.calibrationFrequencies = {};
    EXPECT_EQ(TryLevelToSetpoint(table, MinFrequency, levelunit::Decibels, 10, 100), std::nullopt);
    EXPECT_EQ(TrySetpointToLevel(table, MinFrequency, 2400, 100), std::nullopt);
    EXPECT_EQ(TryLevelToSetpoint(CalibrationTable{}, MinFrequency, levelunit::Volts, 5, 100), std::nullopt);
}

TEST(CalibrationConversion, SetpointToLevelAcrossTheTable)
{
    const CalibrationTable table = ThreeRowTable();
    struct Case {
        float value;
        float frequencyMHz;
        std::optional<float> levelDb;
    };
    // For 2300 at 55 MHz, the 100 MHz column places the value between 1200 and 2400, that is
    // between rows 1 and 2. At 55 MHz those rows hold 1150 and 2300, so the level is 10 dB. 4801
    // exceeds the highest row by one and is refused.
    const Case cases[] = {
        {1800, 100, 7.5f},   {2400, 100, 10.0f}, {600, 100, 2.5f},
        {4800, 100, 15.0f},  {2300, 55, 10.0f},  // the row is found by the upper column, the level across
                                                 // both
        {2000, 0.5f, 10.0f}, {2900, 600, 10.0f}, {4801, 100, std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<float> level = TrySetpointToLevel(table, MinFrequency, c.value, c.frequencyMHz);
        // An ASSERT, since after a mismatch the comparison below could read an empty expected
        // level.
        ASSERT_EQ(level.has_value(), c.levelDb.has_value()) << c.value << " at " << c.frequencyMHz;
        if (level) {
            EXPECT_FLOAT_EQ(*level, *c.levelDb) << c.value << " at " << c.frequencyMHz;
        }
    }
}

TEST(CalibrationConversion, FailuresWarnAndGiveZero)
{
    const CalibrationTable table = ThreeRowTable();
    test::ScriptedOperator op;
    EXPECT_EQ(LevelToSetpoint(table, MinFrequency, op, levelunit::Decibels, 10, 100), 2400);
    EXPECT_FLOAT_EQ(SetpointToLevel(table, MinFrequency, op, 1800, 100), 7.5f);
    EXPECT_TRUE(op.shown.empty());

    EXPECT_EQ(LevelToSetpoint(table, MinFrequency, op, levelunit::Decibels, 16, 100), 0);
    EXPECT_EQ(SetpointToLevel(table, MinFrequency, op, 9999, 100), 0.0f);
    EXPECT_EQ(op.texts("warning"), (std::vector<std::string>{"Transducer Characteristic Data Error",
                                                             "Transducer Characteristic Data Error"}));
}

}  // namespace
}  // namespace tv82
