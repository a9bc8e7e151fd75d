// JSON text for the runner's summary: strings from the program's 8-bit text, and
// numbers with "." whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace tv82::cli {

// The bytes as a quoted JSON string. UTF-8 sequences pass as they are; any other byte
// with the high bit set is taken as the Latin-1 character of that code (the files'
// 8-bit text), so the result is always valid UTF-8. Quotes, backslashes and control
// characters are escaped.
std::string JsonString(std::string_view bytes);

// The shortest decimal text that reads back as the same float.
std::string JsonNumber(float value);

}  // namespace tv82::cli
