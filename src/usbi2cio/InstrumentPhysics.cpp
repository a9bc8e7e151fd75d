// Smooth, deterministic curves with the shapes a real amplifier, detector and CDN show:
// a gentle gain ripple, a high-frequency roll-off and a slow detector slope.
#include "usbi2cio/InstrumentPhysics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace usbi2cio {

namespace {

// The stress levels the instrument was calibrated at, from half a volt (below 0 dB, so
// that levels of a volt or so lie inside the table) to just above 20 V.
constexpr std::array<double, CalibrationMaxRows> CalibrationVolts{0.5, 1.0, 1.5,  2.0,  3.0,  4.0,
                                                                  6.0, 8.0, 10.0, 14.0, 18.0, 22.0};

constexpr double LowestModelMHz = 0.01;
constexpr double RippleDepth = 0.06;
constexpr double RippleDecadesPerCycle = 1.3;
constexpr double DetectorSlopePerDecade = 0.05;
constexpr double FeedbackDroopAt500MHz = 0.1;
constexpr double FeedbackDroopSpanMHz = 500.0;

uint16_t ToWord(double value)
{
    return static_cast<uint16_t>(std::clamp(std::lround(value), 0L, 65535L));
}

}  // namespace

double DrivePerVolt(const InstrumentSettings& settings, double frequencyMHz)
{
    const double f = std::max(frequencyMHz, LowestModelMHz);
    const double rolloff = 1.0 + (f / settings.rolloffMHz) * (f / settings.rolloffMHz);
    const double ripple =
        1.0 + RippleDepth * std::sin(2.0 * std::numbers::pi * std::log10(f) / RippleDecadesPerCycle);
    return settings.drivePerVolt * rolloff * ripple;
}

double DetectorPerVolt(const InstrumentSettings& settings, double frequencyMHz)
{
    const double f = std::max(frequencyMHz, LowestModelMHz);
    return settings.detectorPerVolt * (1.0 + DetectorSlopePerDecade * std::log10(f));
}

double FeedbackPerVolt(const InstrumentSettings& settings, double frequencyMHz)
{
    const double f = std::clamp(frequencyMHz, 0.0, FeedbackDroopSpanMHz);
    return settings.feedbackPerVolt * (1.0 - FeedbackDroopAt500MHz * f / FeedbackDroopSpanMHz);
}

double FeedbackVolts(const InstrumentSettings& settings, double stressVolts, double frequencyMHz)
{
    const double linear = FeedbackPerVolt(settings, frequencyMHz) * stressVolts;
    if (settings.cdnCompressionVolts <= 0.0) return linear;
    return linear / (1.0 + stressVolts / settings.cdnCompressionVolts);
}

double StressForFeedback(const InstrumentSettings& settings, double feedbackVolts, double frequencyMHz)
{
    const double slope = FeedbackPerVolt(settings, frequencyMHz);
    if (settings.cdnCompressionVolts <= 0.0) return feedbackVolts / slope;
    const double remaining = slope - feedbackVolts / settings.cdnCompressionVolts;
    return remaining > 0.0 ? feedbackVolts / remaining : std::numeric_limits<double>::infinity();
}

double VoltsToLevelDb(double volts)
{
    return 20.0 * std::log10(volts) - LevelDbOffset;
}

double LevelDbToVolts(double levelDb)
{
    return std::pow(10.0, (levelDb + LevelDbOffset) / 20.0);
}

std::vector<CalibrationRowWords> CalibrationRows(const InstrumentSettings& settings, uint8_t request)
{
    std::vector<CalibrationRowWords> rows;
    for (double volts : CalibrationVolts) {
        CalibrationRowWords row;
        // The row carries its level to 1/256 dB; the set points belong to that level.
        row.levelDb = DecodeLevelDb(EncodeLevelDb(VoltsToLevelDb(volts)));
        const double levelVolts = LevelDbToVolts(row.levelDb);
        for (size_t k = 0; k < CalibrationColumns; ++k) {
            const double f = settings.calibrationMHz[k];
            const double perVolt =
                request == CalibrationOutput ? DrivePerVolt(settings, f) : DetectorPerVolt(settings, f);
            row.setPoints[k] = ToWord(levelVolts * perVolt);
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace usbi2cio
