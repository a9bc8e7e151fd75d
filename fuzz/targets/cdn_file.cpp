// The enhanced CDN data file: its identity lines and its characteristic (taken whole, at
// least one row, rising, or not at all), then the conversion through the characteristic
// at frequencies and levels across the range.
#include <cstddef>
#include <cstdint>

#include "FuzzCore.h"
#include "calibration/CdnDataFile.h"
#include "calibration/TransducerSetpoint.h"
#include "records/SetupLimits.h"
#include "storage/LineReader.h"
#include "storage/TextFile.h"

using namespace tv82;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        LineReader in = LineReader::FromBytes("E-fuzz.txt", fuzz::AsText(data, size), textfile::CdnDataFile);
        ReadCdnIdentity(in);
    } catch (const FileReadFailure&) {
    }
    TransducerCharacteristic characteristic;
    CdnCharacteristicRead read;
    try {
        LineReader in = LineReader::FromBytes("E-fuzz.txt", fuzz::AsText(data, size), textfile::CdnDataFile);
        read = ReadCdnCharacteristic(in, characteristic);
    } catch (const FileReadFailure&) {
        return 0;
    }
    // Taken whole, with rows that rise, or not at all.
    if (read.error) {
        if (characteristic.rowCount != 0) fuzz::Finding("a refused characteristic left rows behind");
        return 0;
    }
    if (characteristic.rowCount < 1 || characteristic.rowCount > TransducerRowCapacity)
        fuzz::Finding("a characteristic taken with no rows or more than the table holds");
    for (int row = 2; row <= characteristic.rowCount; ++row)
        if (!(characteristic.rows[static_cast<size_t>(row)].frequencyMHz >
              characteristic.rows[static_cast<size_t>(row) - 1].frequencyMHz))
            fuzz::Finding("a characteristic taken whose frequencies do not rise");
    for (float frequency : {0.01f, DefaultMinFrequencyMHz, 0.15f, 10.0f, 80.0f, 230.0f, 500.0f, 600.0f}) {
        for (double volts : {-1.0, 0.0, 1.0, 3.0, 5.4, 10.0, 18.0, 20.0, 1e30}) {
            const TransducerConversion conversion =
                ConvertThroughCharacteristic(characteristic, DefaultMinFrequencyMHz, volts, frequency);
            if (conversion.setPoint < LowestFeedbackSetPoint || conversion.setPoint > HighestFeedbackSetPoint)
                fuzz::Finding("a feedback set point outside 1..1024");
        }
    }
    return 0;
}
