/*
 * Turns a stress level and a frequency into the step number the instrument levels on. The
 * frequency is clamped, the output at each grid level is interpolated between two rows, and the
 * feedback is then interpolated between two grid levels and scaled to steps.
 * ConvertThroughCharacteristic only fills its result; TransducerSetpoint runs it on the CDN in
 * use, then stores, shows and returns what it gave, also after a failure.
 */
#include "calibration/TransducerSetpoint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calibration/CalibrationConversions.h"
#include "calibration/CdnControls.h"
#include "records/TestSetup.h"

namespace tv82 {

namespace {

float ClampFrequency(float frequencyMHz, float minfrequency)
{
    float f = frequencyMHz;
    if (f > CalibrationFrequencyLimitMHz) f = CalibrationFrequencyLimitMHz;
    // Applied last, so the lower limit wins if minfrequency lies above the upper one.
    if (f < minfrequency) f = minfrequency;
    return f;
}

// The upper of the two rows a frequency is taken between: the first row from 2 on that
// reaches it (or the limit), else the last loaded row.
int UpperRow(const TransducerCharacteristic& characteristic, float f)
{
    // Rows count from 1 and the caller must have at least two. With rows at 100, 200 and 300 MHz,
    // 250 gives row 3, 50 gives row 2 and 400 gives row 3.
    int k = 2;
    auto reached = [&](int row) {
        const float rowMHz = characteristic.rows[static_cast<size_t>(row)].frequencyMHz;
        return rowMHz >= f || rowMHz >= CalibrationFrequencyLimitMHz;
    };
    while (!reached(k) && k < characteristic.rowCount) ++k;
    return k;
}

}  // namespace

TransducerConversion ConvertThroughCharacteristic(const TransducerCharacteristic& characteristic,
                                                  float minfrequency, double levelVolts, float frequencyMHz)
{
    TransducerConversion result;
    if (characteristic.rowCount < 0 || characteristic.rowCount > TransducerRowCapacity ||
        !std::isfinite(levelVolts)) {
        result.failed = true;
        return result;
    }
    const float f = ClampFrequency(frequencyMHz, minfrequency);

    if (characteristic.rowCount <= 1) {
        // One row (or none): nothing to interpolate against across frequency.
        const cdnstyle& row = characteristic.rows[1];
        // Column j - 1 of a row belongs to grid level j; outputsVolts[0] keeps its 0 for 0 V.
        for (size_t j = 1; j <= TransducerLevelCount; ++j) result.outputsVolts[j] = row.outputVolts[j - 1];
    } else {
        const int k = UpperRow(characteristic, f);
        const cdnstyle& lower = characteristic.rows[static_cast<size_t>(k - 1)];
        const cdnstyle& upper = characteristic.rows[static_cast<size_t>(k)];
        for (size_t j = 1; j <= TransducerLevelCount; ++j) {
            result.outputsVolts[j] =
                static_cast<float>(InterpolateLinear(lower.frequencyMHz, upper.frequencyMHz, f,
                                                     lower.outputVolts[j - 1], upper.outputVolts[j - 1]));
        }
    }

    // Finds the first grid level above the stress level, or stops at the last: 6 V gives i = 3
    // (5.4 to 10 V), while 10 V and 20 V both give i = 4 (10 to 18 V).
    size_t i = 1;
    while (i < TransducerLevelCount && !(TransducerLevelGridVolts[i] > levelVolts)) ++i;
    const double feedbackVolts =
        InterpolateLinear(TransducerLevelGridVolts[i - 1], TransducerLevelGridVolts[i], levelVolts,
                          result.outputsVolts[i - 1], result.outputsVolts[i]);
    if (!std::isfinite(feedbackVolts)) {
        result = TransducerConversion{};
        result.failed = true;
        return result;
    }

    result.feedbackVolts = feedbackVolts;
    if (levelVolts > 0.0 && feedbackVolts > 0.0) {
        const auto factor = static_cast<float>(feedbackVolts / levelVolts);
        // Narrowing to float can give infinity or zero; the factor is then 1, so it stays finite
        // and positive.
        result.transducerFactor = std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
    }
    // 12.544 V gives 12.544 * 1024 / 25.088 = 512; zero or negative feedback gives 1.
    const double steps = std::clamp(feedbackVolts * FeedbackSteps / FeedbackFullScaleVolts,
                                    double{LowestFeedbackSetPoint}, double{HighestFeedbackSetPoint});
    result.setPoint = static_cast<uint16_t>(std::nearbyint(steps));  // halves to even
    return result;
}

uint16_t TransducerSetpoint(const TransducerScope& scope, double levelVolts, float frequencyMHz)
{
    scope.limits.maxlevel = MaxLevelVolts;
    const TransducerConversion conversion =
        ConvertThroughCharacteristic(scope.transducer, scope.limits.minfrequency, levelVolts, frequencyMHz);
    if (conversion.failed) scope.operatorBox.warning(TransducerFileErrorText);
    scope.transducerFactor = conversion.transducerFactor;
    scope.surface.setText(cdncontrol::DiagnosticsTransducerSetPoint, std::to_string(conversion.setPoint));
    return conversion.setPoint;
}

}  // namespace tv82
