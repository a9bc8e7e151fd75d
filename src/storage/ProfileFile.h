// A settings (INI) file held as its lines, read and written one key at a time the way
// private-profile files behave: section and key names match without regard to case,
// an existing key keeps its place when rewritten, a new key goes to the end of its
// section (a new section to the end of the file), and every other line — comments,
// unknown keys, other sections, lines that are no setting at all — is kept as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv82 {

class ProfileFile {
public:
    ProfileFile() = default;
    explicit ProfileFile(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    // The value of the first matching key, with surrounding blanks and tabs removed;
    // nullopt when the section or the key is missing.
    std::optional<std::string> read(std::string_view section, std::string_view key) const;

    // Sets the key to the value. Line breaks in the value become blanks, so a value
    // can never add lines of its own to the file.
    void write(std::string_view section, std::string_view key, std::string_view value);

    const std::vector<std::string>& lines() const { return lines_; }

    // The numbers (from 1) of the lines that are neither blank, a comment (";" or "#"),
    // a "[section]" header nor a "key=value" line, and of every line holding a NUL (no
    // text file has one): none of them is read as a setting.
    std::vector<size_t> linesThatAreNotSettings() const;

private:
    // Index of the section's header line, and the index one past its last line.
    struct SectionRange {
        size_t header;
        size_t end;
    };
    std::optional<SectionRange> findSection(std::string_view section) const;
    std::optional<size_t> findKey(const SectionRange& range, std::string_view key) const;

    std::vector<std::string> lines_;
};

}  // namespace tv82
