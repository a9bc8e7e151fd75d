// The calibration file "Pscan.csv": its reader, then the conversions that level with the
// table it gives, both ways, at frequencies and levels across the instrument's range.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "FuzzCore.h"
#include "calibration/CalibrationConversions.h"
#include "calibration/CalibrationFile.h"
#include "records/SetupLimits.h"

using namespace tv82;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CalibrationTable table;
    const CalibrationFileRead read = ReadCalibrationBytes("Pscan.csv", fuzz::AsText(data, size), table);
    if (read.error) return 0;
    if (table.rowCount < 1 || table.rowCount > CalibrationRowCapacity) fuzz::Finding("row count out of range");
    for (float frequency : {0.01f, DefaultMinFrequencyMHz, 0.15f, 1.0f, 27.3f, 80.0f, 230.0f, 500.0f, 600.0f}) {
        for (float volts : {-1.0f, 0.0f, 0.5f, 3.0f, 10.0f, 20.0f, 1e30f}) {
            TryLevelToSetpoint(table, DefaultMinFrequencyMHz, levelunit::Volts, volts, frequency);
            TryLevelToSetpoint(table, DefaultMinFrequencyMHz, levelunit::Decibels, volts, frequency);
        }
        for (float setPoint : {0.0f, 1.0f, 1000.0f, 65535.0f})
            if (auto level = TrySetpointToLevel(table, DefaultMinFrequencyMHz, setPoint, frequency))
                (void)std::isfinite(*level);
    }
    return 0;
}
