// Byte helpers for the adapter library's tests: frames from hex text, and replies cut out
// of a byte stream the way a receiver does.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "usbi2cio/Frames.h"

namespace usbi2cio::test {

// "01 03 25 00 04" or "01,03,25,00,04" to bytes.
inline Bytes Hex(const std::string& text)
{
    Bytes bytes;
    std::string digits;
    for (char c : text) {
        if (c == ' ' || c == ',') continue;
        digits += c;
        if (digits.size() == 2) {
            bytes.push_back(static_cast<uint8_t>(std::stoul(digits, nullptr, 16)));
            digits.clear();
        }
    }
    return bytes;
}

inline std::string HexText(const Bytes& bytes)
{
    std::ostringstream text;
    text << std::hex << std::uppercase;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) text << ' ';
        text << ((bytes[i] >> 4) & 0xF) << (bytes[i] & 0xF);
    }
    return text.str();
}

// Replies have the same framing as commands, so the command cutter finds them too.
inline std::vector<CommandFrame> Frames(const Bytes& stream)
{
    return ParseCommandFrames(stream.data(), stream.size());
}

}  // namespace usbi2cio::test
