// The instrument's physics as pure functions of its settings: how much drive a stress
// level needs at a frequency, what its detector and the enhanced CDN report for it, and
// the calibration table it keeps.
#pragma once

#include <vector>

#include "usbi2cio/Frames.h"
#include "usbi2cio/InstrumentSettings.h"

namespace usbi2cio {

// Drive units per stress volt at a frequency (gain ripple and high-frequency roll-off).
double DrivePerVolt(const InstrumentSettings& settings, double frequencyMHz);
// Internal RF detector set-point units per stress volt at a frequency.
double DetectorPerVolt(const InstrumentSettings& settings, double frequencyMHz);
// Feedback volts of the enhanced CDN per stress volt at a frequency, at low levels.
double FeedbackPerVolt(const InstrumentSettings& settings, double frequencyMHz);
// The enhanced CDN's feedback volts for a stress level at a frequency: the low-level
// slope, compressed towards high levels as a detector does.
double FeedbackVolts(const InstrumentSettings& settings, double stressVolts, double frequencyMHz);
// The stress level that gives the feedback volts; infinity when no level reaches them.
double StressForFeedback(const InstrumentSettings& settings, double feedbackVolts, double frequencyMHz);

double VoltsToLevelDb(double volts);
double LevelDbToVolts(double levelDb);

// The stored calibration: the input table holds detector set points, the output table
// the drive each level needs, both at the calibration frequencies.
std::vector<CalibrationRowWords> CalibrationRows(const InstrumentSettings& settings, uint8_t request);

}  // namespace usbi2cio
