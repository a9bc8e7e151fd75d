// Conversions through the system calibration: a stress level to the set point the
// instrument's levelling loop must hold at a frequency, and a set point back to a level.
//
// Between calibration frequencies the set point is linear in frequency, between
// calibration levels linear in dB; a level below the first row is interpolated against
// the all-zero row 0. At or below the first calibration frequency the first column is
// used as it stands; beyond the last column in use the last two columns are
// extrapolated. A table without column frequencies cannot convert.
#pragma once

#include <cstdint>
#include <optional>

#include "ports/Operator.h"
#include "records/CalibrationTable.h"
#include "records/SetupLimits.h"

namespace tv82 {

inline constexpr const char* TransducerDataErrorText = "Transducer Characteristic Data Error";

// Frequencies are converted as if at most this (MHz); a column frequency at or above it
// marks a column not in use.
inline constexpr float CalibrationFrequencyLimitMHz = 500.0f;

namespace levelunit {
inline constexpr uint8_t Volts = 0;     // stress volts: level = 20·log10(V) − 2.6 dB
inline constexpr uint8_t Decibels = 1;  // already in dB
}  // namespace levelunit

// y1 + (y2 − y1)·(x − x1)/(x2 − x1); 0 when x1 = x2.
double InterpolateLinear(double x1, double x2, double x, double y1, double y2);

// The level in dB for a level in the given unit (0 V and below count as 0 dB; a unit
// other than volts or dB gives 0 dB).
double LevelInDecibels(uint8_t unit, float level);

// nullopt when the conversion fails: no column frequencies, no row above the level, or
// a set point outside 0..65535.
std::optional<uint16_t> TryLevelToSetpoint(const CalibrationTable& table, float minfrequency, uint8_t unit,
                                           float level, float frequencyMHz);
std::optional<float> TrySetpointToLevel(const CalibrationTable& table, float minfrequency, float value,
                                        float frequencyMHz);

// As above; a failure shows the "Transducer Characteristic Data Error" warning and gives 0.
uint16_t LevelToSetpoint(const CalibrationTable& table, float minfrequency, Operator& operatorBox,
                         uint8_t unit, float level, float frequencyMHz);
float SetpointToLevel(const CalibrationTable& table, float minfrequency, Operator& operatorBox, float value,
                      float frequencyMHz);

// The program's conversions: through its calibration table, at the lowest frequency of
// the instrument found, with the warning to the operator. The table and the limits are
// read at each call, so a table loaded later or a narrower range is in force at once.
class CalibrationConversions {
public:
    CalibrationConversions(const CalibrationTable& table, const SetupLimits& limits, Operator& operatorBox);

    uint16_t LevelToSetpoint(uint8_t unit, float level, float frequencyMHz) const;
    float SetpointToLevel(float value, float frequencyMHz) const;

private:
    const CalibrationTable& table_;
    const SetupLimits& limits_;
    Operator& operatorBox_;
};

}  // namespace tv82
