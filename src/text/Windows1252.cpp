/*
 * Converts text between Windows-1252 bytes and UTF-8, with single Unicode characters as the step
 * between. One direction maps each byte to a character and encodes it; the other decodes a
 * character, looks for its byte and writes a substitute when there is none. The two charsets
 * differ only in the range 0x80 to 0x9F, which one table serves in both directions. Malformed
 * UTF-8 is passed over a byte at a time, so decoding always moves forward and ends.
 */
#include "text/Windows1252.h"

#include <array>

namespace tv82 {

namespace {

constexpr unsigned char FirstSpecial = 0x80;
constexpr unsigned char LastSpecial = 0x9F;

// 0x80..0x9F; the unassigned 0x81, 0x8D, 0x8F, 0x90 and 0x9D stand for themselves.
constexpr std::array<char32_t, LastSpecial - FirstSpecial + 1> Specials{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char32_t Windows1252ToUnicode(unsigned char byte)
{
    if (byte >= FirstSpecial && byte <= LastSpecial) return Specials[byte - FirstSpecial];
    return byte;
}

std::optional<unsigned char> UnicodeToWindows1252(char32_t character)
{
    // Outside 0x80..0x9F, characters up to 0xFF have the number of their byte. Inside that range
    // the table decides: 0x81 is found there, while 0x80 is not and has no byte, because byte 0x80
    // means 0x20AC.
    if (character < FirstSpecial || (character > LastSpecial && character <= 0xFF))
        return static_cast<unsigned char>(character);
    for (size_t i = 0; i < Specials.size(); ++i)
        if (Specials[i] == character) return static_cast<unsigned char>(FirstSpecial + i);
    return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // Two bytes carry 5 and 6 bits: 0xE9 becomes 0xC3 0xA9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes 0xE2 0x82 0xAC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The position must lie inside the text on entry, because the lead byte is read before any length
// check. It is advanced on every return.
std::optional<char32_t> NextUtf8Character(std::string_view utf8, std::size_t& position)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const unsigned char lead = byte(position);
    size_t length = 0;
    char32_t c = 0;
    // The least value that needs this many bytes; anything lower was written in an over-long form.
    char32_t smallest = 0;
    if (lead < 0x80) {
        ++position;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, smallest = 0x10000;
    } else {
        ++position;
        return std::nullopt;
    }
    // A sequence cut short by the end of the text is refused before its missing bytes are read.
    if (position + length > utf8.size()) {
        ++position;
        return std::nullopt;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(position + i) & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so a valid character beginning at the offending byte
            // is still decoded by the next call.
            ++position;
            return std::nullopt;
        }
        c = (c << 6) | (byte(position + i) & 0x3F);
    }
    // Over-long forms, surrogates and values past Unicode are not characters.
    if (c < smallest || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        // The continuation bytes left behind fail one by one on later calls, so the over-long pair
        // 0xC0 0x80 counts as two bad bytes.
        ++position;
        return std::nullopt;
    }
    position += length;
    return c;
}

std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes) AppendUtf8(out, Windows1252ToUnicode(static_cast<unsigned char>(b)));
    return out;
}

std::string Utf8ToWindows1252(std::string_view utf8, bool* lost)
{
    std::string out;
    // Each step consumes at least one byte and writes exactly one, so the result cannot outgrow
    // this.
    out.reserve(utf8.size());
    // Cleared first, so the caller's flag reports on this call alone.
    if (lost) *lost = false;
    size_t position = 0;
    while (position < utf8.size()) {
        std::optional<char32_t> c = NextUtf8Character(utf8, position);
        std::optional<unsigned char> byte = c ? UnicodeToWindows1252(*c) : std::nullopt;
        out += byte ? static_cast<char>(*byte) : UnmappableByte;
        if (!byte && lost) *lost = true;
    }
    return out;
}

std::string LostCharactersWarning(const std::vector<std::string>& texts)
{
    std::string named;
    // Commas separate all but the last pair: "a", "a and b", "a, b and c".
    for (size_t i = 0; i < texts.size(); ++i)
        named += (i == 0 ? "" : i + 1 == texts.size() ? " and " : ", ") + texts[i];
    return "Characters that the program's files cannot hold (they use the Windows-1252 character set) are "
           "kept and saved as \"?\" in " +
           named + ".";
}

}  // namespace tv82
