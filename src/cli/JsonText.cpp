/*
 * Builds JSON strings and numbers from raw bytes and floats. The string writer walks the input
 * once, asks the UTF-8 check for a length at each high byte, and copies that many bytes or
 * converts the single byte when the answer is 0.
 */
#include "cli/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace tv82::cli {

namespace {

// Length of the well-formed UTF-8 sequence starting at text[i], 0 when there is none.
size_t Utf8SequenceLength(std::string_view text, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t lead = byte(i);
    size_t length = 0;
    uint32_t lowestAllowed = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        lowestAllowed = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowestAllowed = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowestAllowed = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    // The shifted mask keeps the lead byte's payload bits: E2 82 AC starts as 0x02, becomes 0x82
    // and ends as 0x20AC.
    uint32_t code = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // Refuses overlong forms (E0 80 80 gives 0, below 0x800), surrogates (ED A0 80 gives 0xD800)
    // and codes past the last one (F4 90 80 80 gives 0x110000).
    if (code < lowestAllowed || code > 0x10FFFF || surrogate) return 0;
    return length;
}

}  // namespace

std::string JsonString(std::string_view bytes)
{
    std::string json = "\"";
    for (size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<uint8_t>(bytes[i]);
        if (c < 0x80) {
            if (c == '"' || c == '\\') {
                json += '\\';
                json += static_cast<char>(c);
            } else if (c < 0x20 || c == 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                json += escaped;
            } else {
                json += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        if (size_t length = Utf8SequenceLength(bytes, i); length > 0) {
            json.append(bytes.substr(i, length));
            i += length;
            continue;
        }
        // Latin-1: U+0080..U+00FF in two UTF-8 bytes.
        json += static_cast<char>(0xC0 | (c >> 6));
        // 0xE9, for example, becomes C3 A9.
        json += static_cast<char>(0x80 | (c & 0x3F));
        ++i;
    }
    return json + "\"";
}

std::string JsonNumber(float value)
{
    // JSON has no infinities or NaN.
    if (!std::isfinite(value)) return "null";
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminator, so the returned end pointer sets the length.
    return std::string(text, result.ptr);
}

}  // namespace tv82::cli
