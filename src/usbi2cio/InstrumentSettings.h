// What a simulated instrument is like: firmware version, calibration, amplifier, the
// enhanced CDN on its feedback input, timings and the reports it sends by itself.
// The defaults describe a calibrated instrument in good order.
#pragma once

#include <array>
#include <cstdint>

#include "usbi2cio/Protocol.h"

namespace usbi2cio {

struct InstrumentSettings {
    uint8_t versionMajor = 2;
    uint8_t versionMinor = 4;

    // Answers the calibration request; an uncalibrated instrument stays silent.
    bool calibrated = true;
    std::array<double, CalibrationColumns> calibrationMHz{0.09, 1.0, 10.0, 100.0, 400.0};

    // Amplifier: drive (DAC) units per stress volt at low frequency, the frequency where
    // its gain has fallen by half, and the highest drive it can deliver.
    double drivePerVolt = 100.0;
    double rolloffMHz = 300.0;
    uint16_t maxDrive = 3000;
    // Internal RF detector: set-point units per stress volt.
    double detectorPerVolt = 2000.0;
    // Enhanced CDN on the DC feedback input: feedback volts per stress volt at low levels,
    // and the stress at which its detector has compressed the feedback to half that
    // slope (0: no compression).
    double feedbackPerVolt = 0.45;
    double cdnCompressionVolts = 150.0;

    // Time the levelling loop takes to settle on a new set point or frequency, and the
    // settling of the synthesiser and amplifier with a fixed drive.
    double levellingMs = 1200.0;
    double settleMs = 100.0;

    // Unsolicited status reports when levelling ends or the amplifier trips.
    bool statusReports = true;
    // A measurement request while levelling on the feedback input is also answered with
    // the drive read-back.
    bool driveWithMeasurement = true;
    // The amplifier trips after this many seconds of output; 0 never.
    double paFaultAfterS = 0.0;
};

}  // namespace usbi2cio
