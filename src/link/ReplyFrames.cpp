/*
 * Reads reply fields at fixed positions and scales raw words to volts or readings. The functions
 * keep no state and, apart from DecodeStatusByte, do not look at the frame's code, so the caller
 * must pick the decoder that fits the reply. DecodeCalibration takes a frame of varying length and
 * checks its own bounds.
 */
#include "link/ReplyFrames.h"

#include <cmath>

namespace tv82 {

namespace {

using namespace protocol;

// index + 1 must lie in the frame too; bytes 0x34, 0x12 give 0x1234.
uint16_t LowFirstWord(DispatchView frame, size_t index)
{
    return static_cast<uint16_t>(frame[index] | (frame[index + 1] << 8));
}

}  // namespace

std::string DecodeVersionText(DispatchView frame)
{
    return std::to_string(frame[VersionMajorIndex]) + "." + std::to_string(frame[VersionMinorIndex]);
}

uint8_t DecodeStatusByte(DispatchView frame)
{
    return frame[CodeIndex] == StatusReply ? frame[StatusReplyByteIndex] : frame[StatusReportByteIndex];
}

MeasurementReplyData DecodeMeasurement(DispatchView frame)
{
    MeasurementReplyData data;
    data.flags = frame[MeasurementFlagsIndex];
    data.stressWord = LowFirstWord(frame, MeasurementStressIndex);
    data.auxWord = LowFirstWord(frame, MeasurementAuxIndex);
    for (size_t n = 0; n < data.channelWords.size(); ++n)
        data.channelWords[n] = LowFirstWord(frame, MeasurementChannelIndex + 2 * n);
    return data;
}

float ChannelVolts(uint16_t word)
{
    return static_cast<float>(word * ChannelFullScaleVolts / MeasurementCounts);
}

float LiveLevelVolts(uint16_t word, float transducerFactor)
{
    return static_cast<float>(word * StressFullScaleVolts / (MeasurementCounts * transducerFactor));
}

// Word 1024 comes to 2.5 and is kept as 2.
uint16_t SingleAuxReading(uint16_t word)
{
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<uint16_t>(std::nearbyint(word * AuxFullScale / MeasurementCounts));
}

DriveReadbackData DecodeDriveReadback(DispatchView frame)
{
    return {frame[ReadbackByteIndex],
            static_cast<uint16_t>(frame[DriveWordIndex] * 256 + frame[DriveWordIndex + 1])};
}

CalibrationReplyData DecodeCalibration(std::span<const uint8_t> frame)
{
    CalibrationReplyData data;
    // The payload ends just before the end byte.
    const size_t payloadEnd = frame.size() >= 2 ? frame.size() - 1 : 0;
    // Reading zero past the payload keeps a short frame from supplying its end byte, or memory
    // behind it, as data; a missing frequency word then gives Band0TopMHz.
    auto at = [&](size_t index) -> uint8_t { return index < payloadEnd ? frame[index] : 0; };

    for (size_t k = 0; k < CalibrationColumns; ++k) {
        const size_t p = CalibrationFrequencyIndex + 4 * k;
        // Each partial result is held as a 32-bit float, as the instrument's own decoding does.
        float raw = at(p + 3);
        // The four bytes are joined from the highest down. A float holds 24 significant bits, so
        // 0x02000001 is held as 33554432, not 33554433.
        raw = static_cast<float>(raw * 256.0f + at(p + 2));
        raw = static_cast<float>(raw * 256.0f + at(p + 1));
        raw = static_cast<float>(raw * 256.0f + at(p));
        data.frequenciesMHz[k] = static_cast<float>(Band0TopMHz - raw * WordDivisorMHz / WordTwoPow26);
    }

    // Since the first row skips this test, a table that starts with zeros can still yield one row.
    auto endMark = [&](size_t p) { return at(p) == 0 && at(p + 1) == 0 && at(p + 2) == 0; };
    for (size_t p = CalibrationFirstRowIndex;
         data.rows.size() < static_cast<size_t>(CalibrationRowCapacity) &&
         p + CalibrationRowBytes <= payloadEnd;
         p += CalibrationRowBytes) {
        // The first row is always taken; the end mark is looked for after each row.
        if (!data.rows.empty() && endMark(p)) break;
        CalibrationRow row;
        const uint8_t integer = frame[p + 1];
        // The byte at p + 1 is a signed whole part, and the one at p adds 1/256 steps to
        // non-negative values alone: 5 and 128 give 5.5, while 250 gives -6.
        row.levelDb = integer >= 128 ? static_cast<float>(integer - 256)
                                     : static_cast<float>(integer + frame[p] / 256.0);
        for (size_t k = 1; k <= CalibrationColumns; ++k) {
            const size_t w = p + 2 * k;
            row.rowSetpoints[k] = static_cast<float>(frame[w] | (frame[w + 1] << 8));
        }
        data.rows.push_back(row);
    }
    return data;
}

}  // namespace tv82
