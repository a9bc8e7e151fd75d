// The information window's small plot of the enhanced CDN's transducer
// characteristic: the feedback output at 3, 5.4, 10 and 18 V against frequency, rows 1
// to N spread over the 244 x 100 box, 0 V on the bottom edge and 25 V on the top.
#pragma once

#include "display/Picture.h"
#include "records/TransducerCharacteristic.h"

namespace tv82 {

inline constexpr int CalibrationPlotWidth = 244;
inline constexpr int CalibrationPlotHeight = 100;

// x of a frequency between the first and last row's frequencies f1 and fN; with no
// span between them (a single row) every row lies at x = 0.
int CalibrationPlotX(float frequencyMHz, float firstMHz, float lastMHz);
// y of an output in volts; outputs of 25 V and above stay on the top edge.
int CalibrationPlotY(float outputVolts);

// The loaded rows (1..N, N clamped to the table) of the characteristic.
int LoadedRows(const TransducerCharacteristic& characteristic);

Picture BuildCalibrationPlot(const TransducerCharacteristic& characteristic);

}  // namespace tv82
