// The instrument's replies decoded from their bytes into plain values, with no
// program state involved: version, status byte, measurement, drive read-back and
// the calibration table. Replies are read from the 173-byte dispatch buffer at fixed
// positions; the calibration rows are bounded by the frame itself.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "link/Protocol.h"
#include "records/CalibrationTable.h"

namespace tv82 {

using DispatchView = std::span<const uint8_t, protocol::DispatchBufferBytes>;

// 0xC0: "major.minor" in decimal.
std::string DecodeVersionText(DispatchView frame);

// 0xC3 carries its status byte at 6; 0xC4 and 0xD0 at 3.
uint8_t DecodeStatusByte(DispatchView frame);

struct MeasurementReplyData {
    uint8_t flags = 0;
    uint16_t stressWord = 0;
    uint16_t auxWord = 0;
    std::array<uint16_t, 4> channelWords{};  // A..D
    bool stressValid() const { return flags & protocol::MeasurementStressValid; }
    bool auxValid() const { return flags & protocol::MeasurementAuxValid; }
    bool channelValid(int channel) const
    {
        return flags & (1u << (protocol::MeasurementChannelBitBase + channel));
    }
};

// 0xC5: all words low byte first.
MeasurementReplyData DecodeMeasurement(DispatchView frame);

// Channel word to volts, held as a 32-bit float.
float ChannelVolts(uint16_t word);
// Stress-level word to volts through the transducer factor.
float LiveLevelVolts(uint16_t word, float transducerFactor);
// The auxiliary word as the single-frequency record keeps it (x 2.5 / 1024, halves to even).
uint16_t SingleAuxReading(uint16_t word);

struct DriveReadbackData {
    uint8_t readbackByte = 0;
    uint16_t drive = 0;  // high byte first, unlike the measurement words
};

// 0xC6.
DriveReadbackData DecodeDriveReadback(DispatchView frame);

struct CalibrationReplyData {
    std::array<float, CalibrationColumns> frequenciesMHz{};  // F1..F5
    std::vector<CalibrationRow> rows;                        // at most 30
};

// 0xD1, from the frame's own bytes (start byte to end byte). Rows of 12 bytes from
// byte 24 until three zero bytes; only rows that lie wholly inside the frame's payload,
// and at most 30 of them, are taken. Frequency bytes beyond the payload read as zero.
CalibrationReplyData DecodeCalibration(std::span<const uint8_t> frame);

}  // namespace tv82
