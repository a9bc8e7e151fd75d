// The text form of instrument frames, the CommandString ("01,03,25,00,04"), and the
// bytes it stands for. Every frame the program writes goes through this conversion,
// which refuses text that cannot be a frame rather than writing something else.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tv82 {

struct CommandBytes {
    std::vector<uint8_t> bytes;
    std::string refusal;  // why the text was refused; empty when it converted
    bool ok() const { return refusal.empty(); }
};

// Byte k is the digit pair at characters 3k and 3k+1 (from 0); the separator between
// pairs is never looked at, and a single trailing digit is ignored. More than 64
// bytes, or a pair that is not hexadecimal, is refused.
CommandBytes CommandStringToBytes(std::string_view text);

// Bytes as two upper-case hex digits each, separated by commas: a CommandString.
std::string BytesToCommandString(std::span<const uint8_t> bytes);

// Bytes as two upper-case hex digits each, every one followed by a comma (the
// diagnostics form of a received half block).
std::string HexLine(std::span<const uint8_t> bytes);

// One byte as two upper-case hex digits.
std::string HexByte(uint8_t byte);

}  // namespace tv82
