// Pure byte functions of the instrument's frames: cutting the command frames out of one
// I2C write, building every reply the instrument sends, and the word and level encodings
// those replies use.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "usbi2cio/Protocol.h"

namespace usbi2cio {

using Bytes = std::vector<uint8_t>;

struct CommandFrame {
    uint8_t code = 0;
    Bytes payload;
};

// The frames found in the bytes of one write, in order. Bytes that do not belong to a
// well-formed frame (start byte, count, code, payload, end byte) are skipped.
std::vector<CommandFrame> ParseCommandFrames(const uint8_t* bytes, size_t count);

// Start byte, count, code, payload, end byte.
Bytes BuildFrame(uint8_t code, const Bytes& payload);

struct MeasurementWords {
    uint8_t flags = 0;
    uint16_t stressWord = 0;
    uint16_t auxWord = 0;
    std::array<uint16_t, 4> channelWords{};  // A..D
};

struct CalibrationRowWords {
    double levelDb = 0.0;
    std::array<uint16_t, CalibrationColumns> setPoints{};
};

Bytes VersionReply(uint8_t major, uint8_t minor);
Bytes StatusReply(uint8_t status);
Bytes StatusReport(uint8_t status);
Bytes MeasurementReply(const MeasurementWords& words);
Bytes DriveReply(uint8_t readbackByte, uint16_t driveWord);
Bytes SetPointUnreachableReply(uint8_t status);
// Rows past CalibrationMaxRows are left out so that the frame stays receivable.
Bytes CalibrationReply(uint8_t request, const std::array<double, CalibrationColumns>& columnMHz,
                       const std::vector<CalibrationRowWords>& rows);

// The band-0 frequency word (counts down from 1000 MHz), as the calibration reply carries it.
uint32_t BandZeroWord(double frequencyMHz);
// Frequency of a band and word as the synthesiser applies them; negative for an unknown band.
double FrequencyFromWord(uint8_t band, uint32_t word);

struct EncodedLevel {
    uint8_t fraction = 0;
    uint8_t integer = 0;
};
// Levels at or above 0 dB keep 1/256 dB; negative levels are whole dB (the fraction is unused).
EncodedLevel EncodeLevelDb(double levelDb);
double DecodeLevelDb(EncodedLevel level);

}  // namespace usbi2cio
