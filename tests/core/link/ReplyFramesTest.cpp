/*
 * Builds reply frames byte by byte and checks the values decoded from them. Short replies are
 * decoded from a fixed, zero-filled buffer, as fields at set places. A calibration reply varies in
 * length, so it is passed as a vector, and its decoder has to find where the rows stop. The
 * conversions from raw words to volts and levels are checked next to the frames that carry them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "link/FrequencyCommand.h"
#include "link/ReplyFrames.h"
#include "run/ReplyDecoder.h"

namespace tv82 {
namespace {

using Buffer = std::array<uint8_t, 173>;

// The frame must fit in the 173 bytes; what it does not fill stays zero.
Buffer InBuffer(const std::vector<uint8_t>& frame)
{
    Buffer buffer{};
    std::copy(frame.begin(), frame.end(), buffer.begin());
    return buffer;
}

// Puts the lowest byte first, so 0x44000000 is stored as 00 00 00 44, the reverse of the order in
// the frequency command.
void PutLowFirst32(std::vector<uint8_t>& frame, size_t at, uint32_t word)
{
    for (int i = 0; i < 4; ++i) frame[at + i] = static_cast<uint8_t>(word >> (8 * i));
}

// 01, count, D1, 00, five frequency words, the rows, then the end mark and the end byte.
std::vector<uint8_t> CalibrationFrame(const std::array<float, 5>& frequenciesMHz,
                                      const std::vector<std::array<uint8_t, 12>>& rows, bool endMark = true)
{
    // Four bytes of head and five words of four bytes make 24, so the rows begin at index 24.
    std::vector<uint8_t> frame(24, 0);
    frame[0] = 0x01;
    frame[2] = 0xD1;
    for (size_t k = 0; k < 5; ++k) PutLowFirst32(frame, 4 + 4 * k, FrequencyWord(frequenciesMHz[k]));
    for (const auto& row : rows) frame.insert(frame.end(), row.begin(), row.end());
    if (endMark) frame.insert(frame.end(), {0, 0, 0});
    frame.push_back(0x04);
    // The count is one byte and stops at 255, so for longer frames it no longer gives the true
    // length.
    frame[1] = static_cast<uint8_t>(std::min<size_t>(frame.size() - 2, 255));
    return frame;
}

// Set points count up from the given one, low byte first: 0x1234 gives 34 12, 35 12 and so on up
// to 38 12.
std::array<uint8_t, 12> Row(uint8_t fraction, uint8_t integer, uint16_t setpoint)
{
    std::array<uint8_t, 12> row{fraction, integer};
    for (size_t k = 0; k < 5; ++k) {
        row[2 + 2 * k] = static_cast<uint8_t>(setpoint + k);
        row[3 + 2 * k] = static_cast<uint8_t>((setpoint + k) >> 8);
    }
    return row;
}

TEST(ReplyFrames, VersionStatusAndDriveReadback)
{
    const Buffer version = InBuffer({0x01, 0x07, 0xC0, 0x00, 0x00, 0x00, 0x01, 0x04, 0x04});
    EXPECT_EQ(DecodeVersionText(version), "1.4");

    // The status is the byte just before the end byte, at index 6 in the longer C3 frame and at
    // index 3 in the C4 and D0 frames.
    EXPECT_EQ(DecodeStatusByte(InBuffer({0x01, 0x06, 0xC3, 0x00, 0x00, 0x00, 0x11, 0x04})), 0x11);
    EXPECT_EQ(DecodeStatusByte(InBuffer({0x01, 0x03, 0xC4, 0x05, 0x04})), 0x05);
    EXPECT_EQ(DecodeStatusByte(InBuffer({0x01, 0x03, 0xD0, 0x10, 0x04})), 0x10);

    const DriveReadbackData readback =
        DecodeDriveReadback(InBuffer({0x01, 0x07, 0xC6, 0, 0, 0x33, 0x01, 0x02, 0x04}));
    EXPECT_EQ(readback.drive, 258);  // high byte first
    EXPECT_EQ(readback.readbackByte, 0x33);
}

TEST(ReplyFrames, MeasurementWordsAreLowByteFirst)
{
    const Buffer frame = InBuffer({0x01, 0x0F, 0xC5, 0xF3, 0x00, 0x04, 0x34, 0x12, 0x00, 0x02, 0xFF, 0x03,
                                   0x01, 0x00, 0x00, 0x00, 0x04});
    const MeasurementReplyData m = DecodeMeasurement(frame);
    // F3 has six bits set, and the six validity checks below all hold: stress, auxiliary and four
    // channels.
    EXPECT_EQ(m.flags, 0xF3);
    EXPECT_EQ(m.stressWord, 1024);
    EXPECT_EQ(m.auxWord, 0x1234);
    EXPECT_EQ(m.channelWords, (std::array<uint16_t, 4>{0x0200, 0x03FF, 0x0001, 0x0000}));
    EXPECT_TRUE(m.stressValid());
    EXPECT_TRUE(m.auxValid());
    for (int n = 0; n < 4; ++n) EXPECT_TRUE(m.channelValid(n));

    // The second argument divides the result, so 2 halves the volts. A channel word is worth
    // 10/1024 volt a step, so 0x0200, which is 512, gives 5.
    EXPECT_EQ(LiveLevelVolts(1024, 1.0f), 25.088f);
    EXPECT_EQ(LiveLevelVolts(1024, 2.0f), 12.544f);
    EXPECT_EQ(ChannelVolts(0x0200), 5.0f);
    EXPECT_EQ(ChannelVolts(0x03FF), static_cast<float>(1023 * 10.0 / 1024));
}

TEST(ReplyFrames, SingleAuxiliaryRoundsHalvesToEven)
{
    // The reading is the word times 10 / 4096, and a half goes to the even neighbour: 2.5 down to
    // 2, 7.5 up to 8.
    EXPECT_EQ(SingleAuxReading(1024), 2);  // 2.5
    EXPECT_EQ(SingleAuxReading(3072), 8);  // 7.5
    EXPECT_EQ(SingleAuxReading(1536), 4);  // 3.75
    EXPECT_EQ(SingleAuxReading(0), 0);
}

TEST(ReplyFrames, CalibrationLevelsSetpointsAndFrequencies)
{
    const std::array<float, 5> frequencies{0.15f, 30.0f, 80.0f, 150.0f, 230.0f};
    const auto frame = CalibrationFrame(frequencies, {Row(0x80, 0xFE, 0x0100), Row(0x80, 0x05, 0x1234)});
    const CalibrationReplyData data = DecodeCalibration(frame);

    // The words were rounded to 32-bit floats; near 1000 a float step of 128 in the word is about
    // 0.0001 MHz, well inside the tolerance.
    for (size_t k = 0; k < 5; ++k) EXPECT_NEAR(data.frequenciesMHz[k], frequencies[k], 1e-3) << k;
    EXPECT_EQ(data.frequenciesMHz[3], 150.0f);  // an exact word decodes exactly
    ASSERT_EQ(data.rows.size(), 2u);
    // The integer byte is signed, so FE is -2, and a fraction of 80 is a half: 05 with 80 gives
    // 5.5.
    EXPECT_EQ(data.rows[0].levelDb, -2.0f);  // the fraction is not used below zero
    EXPECT_EQ(data.rows[1].levelDb, 5.5f);
    EXPECT_EQ(data.rows[1].rowSetpoints[1], 0x1234);
    EXPECT_EQ(data.rows[1].rowSetpoints[5], 0x1238);
    EXPECT_EQ(data.rows[0].rowSetpoints[0], 0.0f);  // column 0 is not a set point
}

TEST(ReplyFrames, CalibrationRowsStayInsideTheFrameAndTheTable)
{
    const std::array<float, 5> frequencies{1, 2, 3, 4, 5};

    // Rows without an end mark, more than the table holds (a frame longer than any
    // dispatch buffer, to reach the table's limit).
    std::vector<std::array<uint8_t, 12>> many;
    for (int r = 0; r < 32; ++r) many.push_back(Row(0, static_cast<uint8_t>(r + 1), 100));
    // Thirty rows reach far past the 255 in the count byte, so the decoder goes by the size of the
    // vector.
    EXPECT_EQ(DecodeCalibration(CalibrationFrame(frequencies, many, false)).rows.size(), 30u);

    // Two whole rows, then half a row and the end byte: only the whole rows.
    auto cutShort = CalibrationFrame(frequencies, {Row(0, 1, 100), Row(0, 2, 200)}, false);
    cutShort.pop_back();
    // These five bytes take the place of the end byte; a row needs twelve, so the started third
    // row is left out.
    cutShort.insert(cutShort.end(), {0x00, 0x03, 0x10, 0x00, 0x04});
    const CalibrationReplyData partial = DecodeCalibration(cutShort);
    ASSERT_EQ(partial.rows.size(), 2u);
    EXPECT_EQ(partial.rows[1].levelDb, 2.0f);

    // No room for even one row: none, and nothing read past the end.
    const std::vector<uint8_t> tiny{0x01, 0x03, 0xD1, 0x00, 0x04};
    const CalibrationReplyData none = DecodeCalibration(tiny);
    EXPECT_TRUE(none.rows.empty());
    // A frequency word that is not there decodes like a zero word, and zero stands for 1000 MHz.
    EXPECT_EQ(none.frequenciesMHz[0], 1000.0f);

    // The first row is taken before the end mark is looked for.
    EXPECT_EQ(DecodeCalibration(CalibrationFrame(frequencies, {Row(0, 0, 0)}, true)).rows.size(), 1u);
}

TEST(ReplyFrames, PowerOfTen)
{
    EXPECT_EQ(PowerOfTen(0.0f), 1.0f);
    EXPECT_EQ(PowerOfTen(2.0f), 100.0f);
    // The sum is 13.9794, and a twentieth of it is 0.69897, the logarithm of 5.
    EXPECT_NEAR(PowerOfTen((11.3794f + 2.6f) / 20.0f), 5.0f, 1e-4);
}

}  // namespace
}  // namespace tv82
