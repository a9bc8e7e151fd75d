/*
 * Converts a level to a set point and back by linear interpolation in a calibration table, first
 * across frequency and then between two rows. The Try functions clamp the frequency, choose the
 * columns, find the row above the wanted value and interpolate, giving nullopt when the table has
 * no answer. LevelToSetpoint and SetpointToLevel turn that into an operator warning and 0, and
 * CalibrationConversions supplies their table, limits and operator.
 */
#include "calibration/CalibrationConversions.h"

#include <cmath>

namespace tv82 {

namespace {

// The two columns a frequency is taken between; equal when one column is used alone.
struct ColumnPair {
    int lower;
    int upper;
};

// Columns 1..n are in use when their frequencies are above 0, below the limit and
// ascending; the first column that is not ends the run.
int ColumnsInUse(const CalibrationTable& table)
{
    const auto& frequency = table.calibrationFrequencies;
    int count = 0;
    for (int k = 1; k <= CalibrationColumns; ++k) {
        float f = frequency[static_cast<size_t>(k)];
        // The negated comparison makes a NaN end the run too.
        if (!(f > 0.0f) || f >= CalibrationFrequencyLimitMHz) break;
        if (k > 1 && !(f > frequency[static_cast<size_t>(k - 1)])) break;
        count = k;
    }
    return count;
}

// Pairs the first column at or above the frequency with the one before it. With 80, 100 and 200 in
// use, 150 gives columns 2 and 3, 60 gives column 1 alone, and 300 gives columns 2 and 3, whose
// line is then extended past 200.
std::optional<ColumnPair> ChooseColumns(const CalibrationTable& table, double frequencyMHz)
{
    int inUse = ColumnsInUse(table);
    if (inUse == 0) return std::nullopt;
    int k = 1;
    while (k <= inUse && table.calibrationFrequencies[static_cast<size_t>(k)] < frequencyMHz) ++k;
    if (k == 1) return ColumnPair{1, 1};
    if (k > inUse) return inUse == 1 ? ColumnPair{1, 1} : ColumnPair{inUse - 1, inUse};
    return ColumnPair{k - 1, k};
}

double ClampFrequency(float frequencyMHz, float minfrequency)
{
    float f = frequencyMHz;
    if (f > CalibrationFrequencyLimitMHz) f = CalibrationFrequencyLimitMHz;
    if (f < minfrequency) f = minfrequency;
    return f;
}

const CalibrationRow& Row(const CalibrationTable& table, int r)
{
    return table.rows[static_cast<size_t>(r)];
}

float Setpoint(const CalibrationRow& row, int column)
{
    return row.rowSetpoints[static_cast<size_t>(column)];
}

// A row's set point at the frequency, across the chosen columns.
double RowSetpointAt(const CalibrationTable& table, int r, ColumnPair columns, double frequencyMHz)
{
    const CalibrationRow& row = Row(table, r);
    // A single column must not reach InterpolateLinear, which returns 0 for equal x values.
    if (columns.lower == columns.upper) return Setpoint(row, columns.lower);
    const auto& frequency = table.calibrationFrequencies;
    return InterpolateLinear(frequency[static_cast<size_t>(columns.lower)],
                             frequency[static_cast<size_t>(columns.upper)], frequencyMHz,
                             Setpoint(row, columns.lower), Setpoint(row, columns.upper));
}

// The first loaded row whose key is above the wanted value; the last row when its key
// equals the value exactly (that row's own values are then the answer).
template <typename Key>
std::optional<int> RowAbove(const CalibrationTable& table, double wanted, Key key)
{
    // The cap keeps the scan within the capacity. With keys 10, 20 and 30, a wanted 20 gives row
    // 3, whose lower neighbour holds the exact value; 30 gives row 3 by the equality test, and 31
    // gives nothing. Callers also read the row before the result, which is row 0 when row 1 is
    // returned.
    int rows = table.rowCount > CalibrationRowCapacity ? CalibrationRowCapacity : table.rowCount;
    for (int r = 1; r <= rows; ++r) {
        if (key(Row(table, r)) > wanted) return r;
    }
    if (rows >= 1 && key(Row(table, rows)) == wanted) return rows;
    return std::nullopt;
}

}  // namespace

// Extends the line when x lies outside x1 to x2; equal x values give 0 instead of a division by
// zero.
double InterpolateLinear(double x1, double x2, double x, double y1, double y2)
{
    if (x1 == x2) return 0.0;
    return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}

// 10 volts give 20 * 1 - 2.6 = 17.4. A voltage of 0 or less has no logarithm and gives 0, as does
// a unit that is neither of the two.
double LevelInDecibels(uint8_t unit, float level)
{
    if (unit == levelunit::Volts) return level > 0.0f ? 20.0 * std::log10(double{level}) - 2.6 : 0.0;
    if (unit == levelunit::Decibels) return level;
    return 0.0;
}

std::optional<uint16_t> TryLevelToSetpoint(const CalibrationTable& table, float minfrequency, uint8_t unit,
                                           float level, float frequencyMHz)
{
    double levelDb = LevelInDecibels(unit, level);
    double f = ClampFrequency(frequencyMHz, minfrequency);
    auto columns = ChooseColumns(table, f);
    if (!columns) return std::nullopt;
    auto r = RowAbove(table, levelDb, [](const CalibrationRow& row) { return double{row.levelDb}; });
    if (!r) return std::nullopt;

    double low = RowSetpointAt(table, *r - 1, *columns, f);
    double high = RowSetpointAt(table, *r, *columns, f);
    double setpoint =
        InterpolateLinear(Row(table, *r - 1).levelDb, Row(table, *r).levelDb, levelDb, low, high);
    double rounded = std::nearbyint(setpoint);  // halves to even
    // Checked after rounding, so 65535.4 passes as 65535 and 65535.6 is refused. The negated form
    // refuses NaN as well; casting such values to uint16_t would be undefined.
    if (!(rounded >= 0.0 && rounded <= 65535.0)) return std::nullopt;
    return static_cast<uint16_t>(rounded);
}

std::optional<float> TrySetpointToLevel(const CalibrationTable& table, float minfrequency, float value,
                                        float frequencyMHz)
{
    double f = ClampFrequency(frequencyMHz, minfrequency);
    auto columns = ChooseColumns(table, f);
    if (!columns) return std::nullopt;
    // The row is picked by the upper column's set points alone, while low and high below are taken
    // at the frequency itself.
    int upper = columns->upper;
    auto r =
        RowAbove(table, value, [upper](const CalibrationRow& row) { return double{Setpoint(row, upper)}; });
    if (!r) return std::nullopt;

    double low = RowSetpointAt(table, *r - 1, *columns, f);
    double high = RowSetpointAt(table, *r, *columns, f);
    // The axes are swapped against TryLevelToSetpoint: set points are x and levels are y, so the
    // result is in decibels.
    double levelDb = InterpolateLinear(low, high, value, Row(table, *r - 1).levelDb, Row(table, *r).levelDb);
    return static_cast<float>(levelDb);
}

uint16_t LevelToSetpoint(const CalibrationTable& table, float minfrequency, Operator& operatorBox,
                         uint8_t unit, float level, float frequencyMHz)
{
    auto setpoint = TryLevelToSetpoint(table, minfrequency, unit, level, frequencyMHz);
    if (!setpoint) {
        // A set point of 0 can also be a valid result, so the warning is what tells the two apart.
        operatorBox.warning(TransducerDataErrorText);
        return 0;
    }
    return *setpoint;
}

float SetpointToLevel(const CalibrationTable& table, float minfrequency, Operator& operatorBox, float value,
                      float frequencyMHz)
{
    auto level = TrySetpointToLevel(table, minfrequency, value, frequencyMHz);
    if (!level) {
        operatorBox.warning(TransducerDataErrorText);
        return 0;
    }
    return *level;
}

CalibrationConversions::CalibrationConversions(const CalibrationTable& table, const SetupLimits& limits,
                                               Operator& operatorBox)
    : table_(table), limits_(limits), operatorBox_(operatorBox)
{
}

uint16_t CalibrationConversions::LevelToSetpoint(uint8_t unit, float level, float frequencyMHz) const
{
    // The qualifier is needed because the member of the same name hides the free function.
    return tv82::LevelToSetpoint(table_, limits_.minfrequency, operatorBox_, unit, level, frequencyMHz);
}

float CalibrationConversions::SetpointToLevel(float value, float frequencyMHz) const
{
    return tv82::SetpointToLevel(table_, limits_.minfrequency, operatorBox_, value, frequencyMHz);
}

}  // namespace tv82
