/*
 * Finds settings by scanning the held lines afresh on each call, so no index has to be kept in
 * step with them. findSection yields the first matching header and its extent, findKey searches
 * inside that extent, and read and write both go through the two. A duplicate section or key
 * further down is therefore neither read nor changed. The positions they return hold only until a
 * line is inserted.
 */
#include "storage/ProfileFile.h"

namespace tv82 {

namespace {

// The result is a view into text and must not outlive it.
std::string_view Trim(std::string_view text)
{
    const char* blanks = " \t";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Only A to Z are folded; other bytes, accented letters included, have to match exactly.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool HoldsNul(std::string_view line)
{
    return line.find('\0') != std::string_view::npos;
}

// The name of a "[name]" header line; nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view line)
{
    if (HoldsNul(line)) return std::nullopt;
    std::string_view text = Trim(line);
    if (text.empty() || text.front() != '[') return std::nullopt;
    size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // Whatever follows the first closing bracket is ignored: "[ Run ] x" gives Run, and "[]" gives
    // an empty name.
    return Trim(text.substr(1, close - 1));
}

// The key of a "key=value" line; nullopt for comments, headers and other lines.
std::optional<std::string_view> KeyName(std::string_view line)
{
    if (HoldsNul(line)) return std::nullopt;
    std::string_view text = Trim(line);
    if (text.empty() || text.front() == ';' || text.front() == '[') return std::nullopt;
    // The first equals sign splits the line, so key=a=b has the value a=b.
    size_t equals = text.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    std::string_view key = Trim(text.substr(0, equals));
    if (key.empty()) return std::nullopt;
    return key;
}

bool Comment(std::string_view line)
{
    std::string_view text = Trim(line);
    return !HoldsNul(line) && !text.empty() && (text.front() == ';' || text.front() == '#');
}

}  // namespace

std::vector<size_t> ProfileFile::linesThatAreNotSettings() const
{
    std::vector<size_t> numbers;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const std::string& line = lines_[i];
        // Comment has to be asked as well, since a line opening with # and holding no equals sign
        // would pass none of the other tests.
        const bool setting = Trim(line).empty() || Comment(line) || SectionName(line) || KeyName(line);
        if (!setting) numbers.push_back(i + 1);
    }
    return numbers;
}

std::optional<ProfileFile::SectionRange> ProfileFile::findSection(std::string_view section) const
{
    for (size_t i = 0; i < lines_.size(); ++i) {
        auto name = SectionName(lines_[i]);
        if (!name || !SameName(*name, section)) continue;
        // The section runs to the next header of any name, or to the last line.
        size_t end = i + 1;
        while (end < lines_.size() && !SectionName(lines_[end])) ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

std::optional<size_t> ProfileFile::findKey(const SectionRange& range, std::string_view key) const
{
    for (size_t i = range.header + 1; i < range.end; ++i) {
        auto name = KeyName(lines_[i]);
        if (name && SameName(*name, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> ProfileFile::read(std::string_view section, std::string_view key) const
{
    auto range = findSection(section);
    if (!range) return std::nullopt;
    auto index = findKey(*range, key);
    if (!index) return std::nullopt;
    // KeyName accepted this line, so it is sure to hold an equals sign.
    std::string_view line = lines_[*index];
    // A carriage return inside a line reads as the blank a write makes of it.
    std::string value(line.substr(line.find('=') + 1));
    for (char& c : value)
        if (c == '\r') c = ' ';
    return std::string(Trim(value));
}

void ProfileFile::write(std::string_view section, std::string_view key, std::string_view value)
{
    std::string oneLine;
    for (char c : value) oneLine += (c == '\r' || c == '\n') ? ' ' : c;
    // Written as it reads back (trimmed), so that a file saved from what was loaded
    // loads the same values again.
    std::string line(key);
    line += '=';
    line += Trim(oneLine);

    auto range = findSection(section);
    if (!range) {
        lines_.push_back("[" + std::string(section) + "]");
        lines_.push_back(line);
        return;
    }
    if (auto index = findKey(*range, key)) {
        // The whole line is replaced, so the key takes the caller's spelling and blanks around the
        // old equals sign go.
        lines_[*index] = line;
        return;
    }
    // After the section's last non-blank line, so blank lines before the next section stay there.
    size_t insertAt = range->end;
    while (insertAt > range->header + 1 && Trim(lines_[insertAt - 1]).empty()) --insertAt;
    // With the header at index 3, a setting at 4, a blank at 5 and the next header at 6, the range
    // ends at 6 and the line goes in at 5. A section holding only blank lines takes it right below
    // its header.
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), line);
}

}  // namespace tv82
