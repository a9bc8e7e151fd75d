/*
 * Converts between comma-separated hex text and frame bytes. Parsing goes by position in steps of
 * three characters and yields either the whole frame or a refusal with no bytes; formatting builds
 * both text forms from the same single-byte conversion.
 */
#include "link/CommandText.h"

#include <algorithm>

#include "link/Protocol.h"

namespace tv82 {

namespace {

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

constexpr char UpperHexDigits[] = "0123456789ABCDEF";

}  // namespace

CommandBytes CommandStringToBytes(std::string_view text)
{
    // Text of fewer than two characters gives no bytes and still counts as converted.
    CommandBytes result;
    // Fourteen characters, as in "01,03,25,00,04", give (14 + 1) / 3 = 5 bytes.
    result.bytes.reserve(std::min((text.size() + 1) / 3, protocol::WriteAreaBytes));
    for (size_t p = 0; p + 1 < text.size(); p += 3) {
        // Tested before the next pair is decoded, so 64 bytes pass and a 65th pair is refused
        // whatever it holds.
        if (result.bytes.size() == protocol::WriteAreaBytes) {
            result.bytes.clear();
            result.refusal = "Command refused: more than 64 bytes";
            return result;
        }
        int high = HexDigitValue(text[p]);
        int low = HexDigitValue(text[p + 1]);
        if (high < 0 || low < 0) {
            // Drops the pairs already converted, so no partial frame is left beside the refusal.
            result.bytes.clear();
            result.refusal =
                "Command refused: \"" + std::string(text.substr(p, 2)) + "\" is not a hexadecimal byte";
            return result;
        }
        result.bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return result;
}

std::string HexByte(uint8_t byte)
{
    return {UpperHexDigits[byte >> 4], UpperHexDigits[byte & 0x0F]};
}

std::string BytesToCommandString(std::span<const uint8_t> bytes)
{
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) text += ',';
        text += HexByte(bytes[i]);
    }
    return text;
}

std::string HexLine(std::span<const uint8_t> bytes)
{
    std::string text;
    for (uint8_t byte : bytes) {
        text += HexByte(byte);
        text += ',';
    }
    return text;
}

}  // namespace tv82
