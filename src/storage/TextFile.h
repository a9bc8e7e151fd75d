// Whole-file text input and output for the program's 8-bit text files: reading into
// lines (CR LF or LF line ends) and replacing a file atomically, so that a failed
// write leaves the previous file as it was.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/FileError.h"

namespace tv82 {

// The lines of a text, without their line ends; a final line end adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);

struct TextFileRead {
    bool found = false;              // false: the file does not exist (no error)
    std::vector<std::string> lines;  // when read
    std::optional<FileError> error;  // it exists but could not be read
};

TextFileRead ReadTextFile(const std::filesystem::path& file);

// Writes the bytes to a temporary file in the same folder (creating the folder when
// missing), flushes it to disk and renames it over the file. On failure the temporary
// file is removed and the previous file is left untouched.
std::optional<FileError> WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// The lines joined with CR LF after each line.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

}  // namespace tv82
