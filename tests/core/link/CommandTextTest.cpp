/*
 * Checks the conversion between command text and bytes in both directions, and the transactions
 * that carry frames to and from the adapter. Parsing either yields bytes or gives a refusal text
 * with no bytes at all, so a caller cannot send part of a bad command.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/CommandText.h"
#include "link/Transaction.h"

namespace tv82 {
namespace {

struct TextCase {
    std::string text;
    std::vector<uint8_t> bytes;
};

TEST(CommandText, DigitPairsEveryThreeCharactersBecomeBytes)
{
    // Pairs are taken at positions 0, 3, 6 and so on, so "01;3ex4D" gives 01, 3E and 4D. An empty
    // text is accepted and gives no bytes.
    const std::vector<TextCase> cases = {
        {"01,03,25,00,04", {0x01, 0x03, 0x25, 0x00, 0x04}},
        {"01,03", {0x01, 0x03}},
        {"01,0", {0x01}},  // a single trailing digit is ignored
        {"", {}},
        {"01;3ex4D", {0x01, 0x3E, 0x4D}},  // separators are never looked at; lower case is hex too
        {"01,09,49,81,00,00,00,00,00,00,04", {0x01, 0x09, 0x49, 0x81, 0, 0, 0, 0, 0, 0, 0x04}},
    };
    for (const auto& c : cases) {
        const CommandBytes result = CommandStringToBytes(c.text);
        EXPECT_TRUE(result.ok()) << c.text;
        EXPECT_EQ(result.bytes, c.bytes) << c.text;
    }
}

TEST(CommandText, TextThatCannotBeAFrameIsRefused)
{
    std::string sixtyFour = "00";
    // One pair and 63 more make 64 bytes, the longest text accepted; the next pair tips it over.
    for (int i = 1; i < 64; ++i) sixtyFour += ",00";
    EXPECT_TRUE(CommandStringToBytes(sixtyFour).ok());
    EXPECT_EQ(CommandStringToBytes(sixtyFour).bytes.size(), 64u);

    const CommandBytes tooLong = CommandStringToBytes(sixtyFour + ",00");
    EXPECT_EQ(tooLong.refusal, "Command refused: more than 64 bytes");
    EXPECT_TRUE(tooLong.bytes.empty());

    const CommandBytes notHex = CommandStringToBytes("01,0G,25,00,04");
    EXPECT_EQ(notHex.refusal, "Command refused: \"0G\" is not a hexadecimal byte");
    EXPECT_TRUE(notHex.bytes.empty());
    // The pair here is a space and a 3. It is refused, not read as the single digit 3.
    EXPECT_FALSE(CommandStringToBytes("01, 3").ok());
}

TEST(CommandText, BytesBackToText)
{
    const std::vector<uint8_t> frame{0x01, 0x06, 0x46, 0x4F, 0xFC, 0xED, 0x80, 0x04};
    EXPECT_EQ(BytesToCommandString(frame), "01,06,46,4F,FC,ED,80,04");
    // HexLine ends with a comma, BytesToCommandString does not.
    EXPECT_EQ(HexLine(frame), "01,06,46,4F,FC,ED,80,04,");
    EXPECT_EQ(BytesToCommandString(std::vector<uint8_t>{}), "");
}

TEST(Transaction, WriteFillsTheRestWithOnesAndReadStartsZeroed)
{
    const std::vector<uint8_t> frame{0x01, 0x03, 0x25, 0x00, 0x04};
    const UsbI2cIoTransaction write = MakeWriteTransaction(frame);
    EXPECT_EQ(write.transactionType, 0);
    EXPECT_EQ(write.slaveAddress, 0x9A);
    EXPECT_EQ(write.memoryAddress, 0);
    EXPECT_EQ(write.byteCount, 5);
    EXPECT_EQ(write.data[2], 0x25);
    EXPECT_EQ(write.data[4], 0x04);
    // The bytes after the frame hold 01, not 00, and byteCount stays 5, so the filling is not
    // counted as part of the frame.
    for (int i = 5; i < 64; ++i) EXPECT_EQ(write.data[i], 0x01) << i;

    const UsbI2cIoTransaction read = MakeReadTransaction();
    EXPECT_EQ(read.slaveAddress, 0x9A);
    // A read asks for the full 64 bytes, since the length of the reply is not known beforehand.
    EXPECT_EQ(read.byteCount, 64);
    for (uint8_t byte : read.data) EXPECT_EQ(byte, 0);
}

}  // namespace
}  // namespace tv82
