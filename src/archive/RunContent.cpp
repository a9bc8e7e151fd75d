/*
 * Writes an ArchivedRun as text with one field per line and reads such text back. CanonicalContent
 * writes through Field and Parts, which escape the values; ParseContent cuts the text at the same
 * separators first and unescapes afterwards, and the two match only in that order. ContentHash is
 * taken over the writer's text, so a change to a key, the field order or the escaping changes the
 * hash of the same run.
 */
#include "archive/RunContent.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <stdexcept>

#include "archive/Sha256.h"

namespace tv82::archive {

namespace {

// A bar becomes \p rather than a backslash and a bar, so an escaped value holds no bar at all and
// SplitParts can cut with a plain search: "a|b" is written a\pb. The backslash itself is doubled
// to keep the way back unambiguous.
std::string Escaped(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '|': out += "\\p"; break;
            default: out += c;
        }
    }
    return out;
}

// Undoes Escaped. A backslash at the very end, or one followed by an unknown letter, throws
// instead of being passed on as it stands.
std::string Unescaped(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            out += value[i];
            continue;
        }
        // Steps onto the letter after the backslash; the end must be tested before that letter is
        // read.
        if (++i == value.size()) throw std::runtime_error("a value ends in an escape");
        switch (value[i]) {
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 'p': out += '|'; break;
            default: throw std::runtime_error("an unknown escape in a value");
        }
    }
    return out;
}

void Field(std::string& out, const char* key, std::string_view value)
{
    out += key;
    out += ": ";
    out += Escaped(value);
    out += '\n';
}

// A field of parts, each escaped, joined by bars.
void Parts(std::string& out, const char* key, std::initializer_list<std::string_view> parts)
{
    out += key;
    out += ": ";
    bool first = true;
    for (std::string_view part : parts) {
        if (!first) out += '|';
        first = false;
        out += Escaped(part);
    }
    out += '\n';
}

// The whole text must be a decimal number within int64_t. An empty text, "12x", a leading space or
// an overflow throws, with `what` naming the field in the message.
int64_t Number(std::string_view text, const char* what)
{
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::runtime_error(std::string("the ") + what + " is not a number");
    return value;
}

// "a|b|c" split at its bars (the escaped values hold none).
std::vector<std::string_view> SplitParts(std::string_view value)
{
    // The parts are views into the value, so they are good only as long as the content they were
    // cut from. "text|" gives two parts, the second empty, which is how a row without faulted
    // channels still passes the count of two.
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t bar = value.find('|', start);
        // At the last part bar is npos; the length is then larger than what is left, and substr
        // stops at the end of the value.
        parts.push_back(value.substr(start, bar - start));
        if (bar == std::string_view::npos) return parts;
        start = bar + 1;
    }
}

}  // namespace

std::string CanonicalContent(const ArchivedRun& run)
{
    std::string out;
    // A rough size to spare reallocations; a wrong estimate does not change the text.
    out.reserve(512 + run.rows.size() * 96 + run.preScan.size() * 40 + run.setupBlock.size() * 16);
    out += ContentFormat;
    out += '\n';
    Field(out, "station", run.station);
    Field(out, "sequence", std::to_string(run.sequence));
    Field(out, "previous", run.previousHash);
    Field(out, "kind", run.kind);
    Field(out, "operator", run.operatorName);
    Field(out, "program", run.programVersion);
    Field(out, "instrument-model", run.instrumentModel);
    Field(out, "instrument-serial", run.instrumentSerial);
    Field(out, "cdn-name", run.cdnName);
    Field(out, "cdn-serial", run.cdnSerial);
    Field(out, "cdn-file-sha256", run.cdnFileSha256);
    Field(out, "calibration-sha256", run.calibrationSha256);
    Field(out, "started", run.started);
    Field(out, "ended", run.ended);
    // A run without an end reason gets an empty value, which stays distinct from reason 0, written
    // as "0".
    Field(out, "end-reason", run.endReason ? std::to_string(*run.endReason) : std::string());
    Field(out, "end-text", run.endReasonText);
    Field(out, "title", run.title);
    Field(out, "procedure", run.procedureName);
    Field(out, "mode", run.mode);
    Field(out, "levels", run.levels);
    // Lists repeat their key, one line for each element in order; an empty list leaves no line.
    for (const std::string& note : run.notes) Field(out, "note", note);
    for (const std::string& line : run.setupBlock) Field(out, "setup", line);
    for (const std::string& line : run.preScan) Field(out, "prescan", line);
    for (const ArchivedRow& row : run.rows) Parts(out, "row", {row.text, row.faultedChannels});
    for (const ArchivedFile& file : run.files)
        Parts(out, "file", {file.role, file.sha256, std::to_string(file.size), file.name});
    return out;
}

// Keys are accepted in whatever order they come, and a field that is missing keeps its default. An
// unknown key throws, so a new field written by CanonicalContent needs its branch here too.
ArchivedRun ParseContent(std::string_view content)
{
    const size_t firstEnd = content.find('\n');
    // Without a line end firstEnd is npos and the whole content is compared. The message quotes 40
    // characters at most.
    if (content.substr(0, firstEnd) != ContentFormat)
        throw std::runtime_error("not a run this program can read (it begins \"" +
                                 std::string(content.substr(0, std::min<size_t>(firstEnd, 40))) + "\")");
    ArchivedRun run;
    size_t position = firstEnd == std::string_view::npos ? content.size() : firstEnd + 1;
    while (position < content.size()) {
        size_t end = content.find('\n', position);
        // Each written line ends in a newline, so a missing one means the content was cut off.
        if (end == std::string_view::npos) throw std::runtime_error("the content's last line is not ended");
        std::string_view line = content.substr(position, end - position);
        position = end + 1;
        // Only the first ": " separates; the value may hold more of them. "title: Port: 1" gives
        // the key title and the value "Port: 1".
        const size_t colon = line.find(": ");
        if (colon == std::string_view::npos) throw std::runtime_error("a line that is no field");
        const std::string_view key = line.substr(0, colon);
        const std::string_view raw = line.substr(colon + 2);
        if (key == "row" || key == "file") {
            // The bars must be split before unescaping, because a \p in a file name would
            // otherwise become one more separator.
            std::vector<std::string_view> parts = SplitParts(raw);
            if (key == "row") {
                if (parts.size() != 2) throw std::runtime_error("a row that is not text|channels");
                run.rows.push_back({Unescaped(parts[0]), Unescaped(parts[1])});
            } else {
                if (parts.size() != 4) throw std::runtime_error("a file that is not role|hash|size|name");
                ArchivedFile file;
                file.role = Unescaped(parts[0]);
                file.sha256 = Unescaped(parts[1]);
                file.size = static_cast<uint64_t>(Number(parts[2], "file size"));
                file.name = Unescaped(parts[3]);
                run.files.push_back(std::move(file));
            }
            continue;
        }
        std::string value = Unescaped(raw);
        if (key == "station") run.station = std::move(value);
        else if (key == "sequence") run.sequence = Number(value, "sequence");
        else if (key == "previous") run.previousHash = std::move(value);
        else if (key == "kind") run.kind = std::move(value);
        else if (key == "operator") run.operatorName = std::move(value);
        else if (key == "program") run.programVersion = std::move(value);
        else if (key == "instrument-model") run.instrumentModel = std::move(value);
        else if (key == "instrument-serial") run.instrumentSerial = std::move(value);
        else if (key == "cdn-name") run.cdnName = std::move(value);
        else if (key == "cdn-serial") run.cdnSerial = std::move(value);
        else if (key == "cdn-file-sha256") run.cdnFileSha256 = std::move(value);
        else if (key == "calibration-sha256") run.calibrationSha256 = std::move(value);
        else if (key == "started") run.started = std::move(value);
        else if (key == "ended") run.ended = std::move(value);
        else if (key == "end-reason") {
            // An empty value is what the writer leaves for no end reason, so the optional stays
            // unset.
            if (!value.empty()) run.endReason = static_cast<uint32_t>(Number(value, "end reason"));
        } else if (key == "end-text") run.endReasonText = std::move(value);
        else if (key == "title") run.title = std::move(value);
        else if (key == "procedure") run.procedureName = std::move(value);
        else if (key == "mode") run.mode = std::move(value);
        else if (key == "levels") run.levels = std::move(value);
        else if (key == "note") run.notes.push_back(std::move(value));
        else if (key == "setup") run.setupBlock.push_back(std::move(value));
        else if (key == "prescan") run.preScan.push_back(std::move(value));
        else throw std::runtime_error("an unknown field \"" + std::string(key) + "\"");
    }
    return run;
}

std::string ContentHash(const ArchivedRun& run)
{
    // Sequence and previous hash are part of the content, so the result holds for the run's
    // present place in the chain. It is returned and not stored in the run.
    return Sha256Hex(CanonicalContent(run));
}

}  // namespace tv82::archive
