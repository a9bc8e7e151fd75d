// Command cutting, reply layouts and the word and level encodings, byte for byte.
#include <gtest/gtest.h>

#include "TestBytes.h"
#include "usbi2cio/Frames.h"

namespace usbi2cio::test {
namespace {

TEST(CommandFrames, CutsEveryWellFormedFrameAndSkipsTheRest)
{
    struct Case {
        const char* written;
        std::vector<std::string> expected;  // code then payload, as hex
    };
    const Case cases[] = {
        {"01 03 25 00 04", {"25 00"}},
        {"01 09 49 81 00 00 00 00 00 00 04", {"49 81 00 00 00 00 00 00"}},
        {"01 03 47 01 04 01 06 46 30 00 00 00 04", {"47 01", "46 30 00 00 00"}},
        {"00 FF 01 03 22 00 04", {"22 00"}},           // stray bytes before the frame
        {"01 03 22 00 05 01 03 20 00 04", {"20 00"}},  // wrong end byte: resynchronise
        {"01 03 22 00", {}},                           // cut short
        {"01 02 22 04 00", {}},                        // count too small for code and payload
        {"01 FF 22 00 04", {}},                        // count past the end
    };
    for (const Case& c : cases) {
        const Bytes written = Hex(c.written);
        std::vector<std::string> found;
        for (const CommandFrame& frame : ParseCommandFrames(written.data(), written.size())) {
            Bytes codeAndPayload{frame.code};
            codeAndPayload.insert(codeAndPayload.end(), frame.payload.begin(), frame.payload.end());
            found.push_back(HexText(codeAndPayload));
        }
        EXPECT_EQ(found, c.expected) << c.written;
    }
}

TEST(ReplyFrames, HaveTheirFieldsAtTheFixedIndices)
{
    EXPECT_EQ(HexText(VersionReply(1, 4)), "01 07 C0 00 00 00 01 04 04");
    EXPECT_EQ(HexText(StatusReply(0x11)), "01 06 C3 00 00 00 11 04");
    EXPECT_EQ(HexText(StatusReport(0x05)), "01 03 C4 05 04");
    EXPECT_EQ(HexText(SetPointUnreachableReply(0x10)), "01 03 D0 10 04");
    // Drive word high byte first at 6..7.
    EXPECT_EQ(HexText(DriveReply(0x80, 258)), "01 07 C6 00 00 80 01 02 04");
    // Measurement words low byte first: stress 4..5, aux 6..7, channels A..D 8..15.
    MeasurementWords words;
    words.flags = 0xF3;
    words.stressWord = 1024;
    words.auxWord = 0x0102;
    words.channelWords = {0x0200, 0x0001, 0x03FF, 0x0100};
    EXPECT_EQ(HexText(MeasurementReply(words)), "01 0F C5 F3 00 04 02 01 00 02 01 00 FF 03 00 01 04");
}

TEST(ReplyFrames, CalibrationCarriesBandZeroWordsRowsAndThreeZeroBytes)
{
    std::vector<CalibrationRowWords> rows(2);
    rows[0].levelDb = 5.5;
    rows[0].setPoints = {1, 2, 3, 4, 0x1234};
    rows[1].levelDb = -2.0;
    const Bytes reply = CalibrationReply(CalibrationInput, {100.0, 200.0, 300.0, 400.0, 500.0}, rows);
    ASSERT_EQ(reply.size(), 28u + 2 * 12);
    EXPECT_EQ(reply[1], reply.size() - 2);
    EXPECT_EQ(reply[3], CalibrationInput);
    // 100 MHz in band 0: (1000 - 100) * 2^26 / 50 = 0x48000000, low byte first.
    EXPECT_EQ(HexText(Bytes(reply.begin() + 4, reply.begin() + 8)), "00 00 00 48");
    EXPECT_EQ(HexText(Bytes(reply.begin() + 24, reply.begin() + 36)), "80 05 01 00 02 00 03 00 04 00 34 12");
    EXPECT_EQ(reply[36], 0x00);
    EXPECT_EQ(reply[37], 0xFE);
    EXPECT_EQ(HexText(Bytes(reply.end() - 4, reply.end())), "00 00 00 04");

    // More rows than a receivable frame holds are left out.
    const Bytes full =
        CalibrationReply(CalibrationInput, {1, 2, 3, 4, 5}, std::vector<CalibrationRowWords>(40));
    EXPECT_LE(full.size(), MaxReceivedFrameBytes);
    EXPECT_EQ(full.size(), 28 + 12 * CalibrationMaxRows);
}

TEST(Encodings, LevelsKeepFractionsAboveZeroAndWholeDecibelsBelow)
{
    struct Case {
        double levelDb;
        uint8_t fraction;
        uint8_t integer;
        double decoded;
    };
    const Case cases[] = {
        {5.5, 0x80, 0x05, 5.5},
        {0.0, 0x00, 0x00, 0.0},
        {23.999, 0x00, 24, 24.0},  // rounds up into the next whole decibel
        {-2.0, 0x00, 0xFE, -2.0},
        {-2.4, 0x00, 0xFE, -2.0},
        {500.0, 0xFD, 127, 127.0 + 253 / 256.0},  // the byte holds no more
    };
    for (const Case& c : cases) {
        const EncodedLevel level = EncodeLevelDb(c.levelDb);
        EXPECT_EQ(level.fraction, c.fraction) << c.levelDb;
        EXPECT_EQ(level.integer, c.integer) << c.levelDb;
        EXPECT_DOUBLE_EQ(DecodeLevelDb(level), c.decoded) << c.levelDb;
    }
    EXPECT_DOUBLE_EQ(DecodeLevelDb({0x80, 0xFE}), -2.0);
}

TEST(Encodings, FrequencyWordsOfTheThreeBands)
{
    EXPECT_DOUBLE_EQ(FrequencyFromWord(0, 0x48000000), 100.0);
    EXPECT_DOUBLE_EQ(FrequencyFromWord(0, 0x3C000000), 250.0);
    EXPECT_DOUBLE_EQ(FrequencyFromWord(1, 0x30000000), 300.0);
    EXPECT_DOUBLE_EQ(FrequencyFromWord(1, 0x50000000), 500.0);
    EXPECT_NEAR(FrequencyFromWord(2, 0x28147B00), 501.0, 1e-4);
    EXPECT_LT(FrequencyFromWord(3, 0x28000000), 0.0);
    EXPECT_EQ(BandZeroWord(100.0), 0x48000000u);
    EXPECT_EQ(BandZeroWord(0.0), 0x50000000u);
}

}  // namespace
}  // namespace usbi2cio::test
