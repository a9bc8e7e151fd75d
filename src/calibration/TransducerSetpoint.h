// The enhanced test's conversion of a stress level into the feedback set point the
// instrument levels on, through the transducer characteristic of the CDN in use, and
// the factor that turns the instrument's level readings back into stress volts.
//
// The characteristic gives the CDN's feedback output at 3, 5.4, 10 and 18 V for each of
// its frequencies. At a frequency the outputs are interpolated linearly between the two
// rows around it (extrapolated from the first or last two rows outside them); at a level
// the feedback is interpolated linearly between the grid levels around it, with 0 V
// giving 0 V and levels above 18 V extrapolated from the 10 V and 18 V outputs.
#pragma once

#include <array>
#include <cstdint>

#include "ports/Operator.h"
#include "ports/Surface.h"
#include "records/SetupLimits.h"
#include "records/TransducerCharacteristic.h"

namespace tv82 {

inline constexpr const char* TransducerFileErrorText = "Transducer Characteristic File Error";

// The stress levels the characteristic's columns belong to, with 0 V (output 0) first.
inline constexpr std::array<float, TransducerLevelCount + 1> TransducerLevelGridVolts{0.0f, 3.0f, 5.4f, 10.0f,
                                                                                      18.0f};

// The instrument's feedback set points and readings: 1024 steps per 25.088 V.
inline constexpr double FeedbackFullScaleVolts = 25.088;
inline constexpr double FeedbackSteps = 1024.0;
inline constexpr uint16_t LowestFeedbackSetPoint = 1;
inline constexpr uint16_t HighestFeedbackSetPoint = 1024;

struct TransducerConversion {
    uint16_t setPoint = LowestFeedbackSetPoint;
    float transducerFactor = 1.0f;  // feedback volts per stress volt; 1 when it cannot be formed
    double feedbackVolts = 0.0;
    // Outputs at the grid levels at the frequency converted at (the first is always 0).
    std::array<float, TransducerLevelCount + 1> outputsVolts{};
    // The characteristic could not be used (a row count outside the table, a result that
    // is not a number); the set point is then the lowest and the factor 1.
    bool failed = false;
};

// The conversion at a frequency clamped to minfrequency..500 MHz. A characteristic of
// a single row holds at every frequency; an empty one gives the lowest set point.
TransducerConversion ConvertThroughCharacteristic(const TransducerCharacteristic& characteristic,
                                                  float minfrequency, double levelVolts, float frequencyMHz);

// The CDN in use and what a conversion on it changes and shows.
struct TransducerScope {
    const TransducerCharacteristic& transducer;
    float& transducerFactor;
    SetupLimits& limits;
    Surface& surface;
    Operator& operatorBox;
};

// The conversion on the CDN in use: sets maxlevel and transducerFactor, shows the set
// point in the diagnostics window, and warns "Transducer Characteristic File Error"
// when the characteristic could not be used.
uint16_t TransducerSetpoint(const TransducerScope& scope, double levelVolts, float frequencyMHz);

}  // namespace tv82
