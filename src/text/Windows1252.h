// The 8-bit character set of the program's files and settings (Windows-1252) and its
// conversion to and from Unicode, for the displays and the console. File names and
// folders are not converted: they are the file system's own UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv82 {

// The character a byte stands for. The five bytes the set leaves unassigned stand for
// the control characters of the same number, so every byte converts back to itself.
char32_t Windows1252ToUnicode(unsigned char byte);

// The byte for a character; nullopt when the set has none.
std::optional<unsigned char> UnicodeToWindows1252(char32_t character);

// The byte used for a character the set has no byte for.
inline constexpr char UnmappableByte = '?';

std::string Windows1252ToUtf8(std::string_view bytes);
// Characters the set has no byte for, and bytes that are not UTF-8, become "?"; `lost`,
// when given, is set when that happened.
std::string Utf8ToWindows1252(std::string_view utf8, bool* lost = nullptr);

// The operator's warning that typed texts lost characters the files cannot hold, naming
// them ("the title", "the notes", "the name of channel B"): "Characters that the
// program's files cannot hold ... are kept and saved as "?" in the title and the notes.".
std::string LostCharactersWarning(const std::vector<std::string>& texts);

// The next character of UTF-8 text at `position`, which moves past it; nullopt (and a
// move of one byte) where the bytes are not UTF-8.
std::optional<char32_t> NextUtf8Character(std::string_view utf8, std::size_t& position);

void AppendUtf8(std::string& out, char32_t character);

}  // namespace tv82
