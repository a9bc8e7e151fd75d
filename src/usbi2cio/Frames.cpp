// Frame cutting and reply building: bytes in, bytes out, no state.
#include "usbi2cio/Frames.h"

#include <algorithm>
#include <cmath>

namespace usbi2cio {

namespace {

void PutLowFirst(Bytes& out, uint16_t word)
{
    out.push_back(static_cast<uint8_t>(word & 0xFF));
    out.push_back(static_cast<uint8_t>(word >> 8));
}

// Reply fields sit at fixed indices; the bytes before them are zero.
Bytes PaddedTo(size_t firstUsedIndex, const Bytes& used)
{
    // The payload starts at frame index 3, after start, count and code, so a first used index of 6
    // means three zero bytes. An index below 3 would wrap the unsigned size.
    Bytes payload(firstUsedIndex - 3, 0);
    payload.insert(payload.end(), used.begin(), used.end());
    return payload;
}

}  // namespace

// Collects every complete frame in the buffer and passes over bytes that belong to none. A frame
// cut off by the end of the buffer is not returned.
std::vector<CommandFrame> ParseCommandFrames(const uint8_t* bytes, size_t count)
{
    std::vector<CommandFrame> frames;
    size_t i = 0;
    while (i + MinFrameBytes <= count) {
        const size_t countByte = bytes[i + 1];
        // The count byte covers the code, the payload and the end byte, so a count of 3 places the
        // end byte at i + 4.
        const size_t endIndex = i + countByte + 1;
        // The end index is checked against the buffer before its byte is read. A count of at least
        // 3 means a command carries one payload byte or more.
        if (bytes[i] == FrameStart && countByte >= 3 && endIndex < count && bytes[endIndex] == FrameEnd) {
            CommandFrame frame;
            frame.code = bytes[i + 2];
            frame.payload.assign(bytes + i + 3, bytes + endIndex);
            frames.push_back(std::move(frame));
            i = endIndex + 1;
        } else {
            // Only one byte is skipped, as a real frame may begin inside what looked like a broken
            // one.
            ++i;
        }
    }
    return frames;
}

Bytes BuildFrame(uint8_t code, const Bytes& payload)
{
    Bytes frame;
    frame.reserve(payload.size() + 4);
    frame.push_back(FrameStart);
    // Counts the code and the end byte besides the payload. The field is one byte wide, so a
    // payload may have at most 253 bytes.
    frame.push_back(static_cast<uint8_t>(payload.size() + 2));
    frame.push_back(code);
    frame.insert(frame.end(), payload.begin(), payload.end());
    frame.push_back(FrameEnd);
    return frame;
}

Bytes VersionReply(uint8_t major, uint8_t minor)
{
    return BuildFrame(ReplyVersion, PaddedTo(6, {major, minor}));
}

Bytes StatusReply(uint8_t status)
{
    return BuildFrame(ReplyStatus, PaddedTo(6, {status}));
}

Bytes StatusReport(uint8_t status)
{
    return BuildFrame(ReplyStatusReport, {status});
}

Bytes MeasurementReply(const MeasurementWords& words)
{
    Bytes payload{words.flags};
    PutLowFirst(payload, words.stressWord);
    PutLowFirst(payload, words.auxWord);
    for (uint16_t channel : words.channelWords) PutLowFirst(payload, channel);
    return BuildFrame(ReplyMeasurement, payload);
}

Bytes DriveReply(uint8_t readbackByte, uint16_t driveWord)
{
    // The drive word goes out high byte first, unlike the words written by PutLowFirst.
    return BuildFrame(ReplyDrive, PaddedTo(5, {readbackByte, static_cast<uint8_t>(driveWord >> 8),
                                               static_cast<uint8_t>(driveWord & 0xFF)}));
}

Bytes SetPointUnreachableReply(uint8_t status)
{
    return BuildFrame(ReplySetPointUnreachable, {status});
}

Bytes CalibrationReply(uint8_t request, const std::array<double, CalibrationColumns>& columnMHz,
                       const std::vector<CalibrationRowWords>& rows)
{
    Bytes payload{request};
    for (double frequencyMHz : columnMHz) {
        const uint32_t word = BandZeroWord(frequencyMHz);
        // Four bytes, lowest first: 0x01020304 is sent as 04 03 02 01.
        for (int shift = 0; shift < 32; shift += 8) payload.push_back(static_cast<uint8_t>(word >> shift));
    }
    // Rows beyond the maximum are left out of the reply without notice.
    const size_t rowCount = std::min(rows.size(), CalibrationMaxRows);
    for (size_t r = 0; r < rowCount; ++r) {
        const EncodedLevel level = EncodeLevelDb(rows[r].levelDb);
        // The fraction byte precedes the integer byte, so level and set points alike are sent low
        // part first.
        payload.push_back(level.fraction);
        payload.push_back(level.integer);
        for (uint16_t setPoint : rows[r].setPoints) PutLowFirst(payload, setPoint);
    }
    payload.insert(payload.end(), CalibrationTerminatorBytes, 0);
    return BuildFrame(ReplyCalibration, payload);
}

uint32_t BandZeroWord(double frequencyMHz)
{
    const double clamped = std::clamp(frequencyMHz, 0.0, BandZeroTopMHz);
    // The word measures the distance down from the top of the band: the top itself gives 0 and
    // lower frequencies give larger words. Clamping first keeps the difference from going negative
    // before the unsigned cast.
    return static_cast<uint32_t>(std::lround((BandZeroTopMHz - clamped) * TwoTo26 / FrequencyWordMHz));
}

double FrequencyFromWord(uint8_t band, uint32_t word)
{
    switch (band) {
        case 0:
            // Undoes BandZeroWord, up to its rounding.
            return BandZeroTopMHz - word * FrequencyWordMHz / TwoTo26;
        case 1:
            return word * FrequencyWordMHz / TwoTo27;
        case 2:
            return word * FrequencyWordMHz / TwoTo26;
        default:
            // An unknown band gives a negative value, which cannot be mistaken for a frequency.
            return -1.0;
    }
}

EncodedLevel EncodeLevelDb(double levelDb)
{
    if (levelDb < 0.0) {
        // Negative levels are kept in whole decibels, as two's complement in the integer byte:
        // -3.4 rounds to -3 and is stored as 253 with fraction 0. Levels below -128 are held at
        // -128.
        const long whole = std::max(-128L, std::lround(levelDb));
        return {0, static_cast<uint8_t>(256 + whole)};
    }
    // The cap keeps the integer byte at 127 or less. At 127.99 the fraction rounds to 253, so no
    // carry can reach 128, which would decode as -128.
    const double capped = std::min(levelDb, 127.99);
    long integer = static_cast<long>(std::floor(capped));
    long fraction = std::lround((capped - static_cast<double>(integer)) * 256.0);
    // A fraction that rounds up to a whole unit is carried, since 256 does not fit its byte: 5.999
    // becomes integer 6, fraction 0.
    if (fraction == 256) {
        fraction = 0;
        ++integer;
    }
    return {static_cast<uint8_t>(fraction), static_cast<uint8_t>(integer)};
}

double DecodeLevelDb(EncodedLevel level)
{
    // Integer bytes from 128 up are negative and their fraction is ignored: 253 gives -3.
    // Otherwise 5 with fraction 128 gives 5.5.
    if (level.integer >= 128) return static_cast<double>(level.integer) - 256.0;
    return level.integer + level.fraction / 256.0;
}

}  // namespace usbi2cio
