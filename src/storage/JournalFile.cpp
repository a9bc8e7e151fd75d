/*
 * Writes a run's records as checksummed text lines and rebuilds the run from them. The
 * Journal...Line functions build a comma-separated text and pass it through JournalLine, which
 * adds the check. ReadJournal reverses this: it splits the bytes, verifies each line, requires an
 * intact header and then applies data lines in order to one RecoveredRun until a line fails.
 * RecoveredCount, RecoveredSummary and RecoveredFileLines work from that run. Writers and readers
 * share field order and tags, so a change to one side needs the same change on the other.
 */
#include "storage/JournalFile.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "storage/PreScanFile.h"
#include "storage/ResultsFile.h"
#include "storage/SetupBlock.h"

namespace tv82 {

namespace {

constexpr char CheckMark = '*';
constexpr std::size_t CheckDigits = 8;
constexpr const char* ResultsKindText = "results";
constexpr const char* PreScanKindText = "prescan";
// R, the point, frequency, level, EUT, then max and min of the four channels.
constexpr std::size_t PointFields = 5 + 2 * ChannelCount;
// The tag counts as a field: "S", the index, the frequency and the drive value.
constexpr std::size_t EntryFields = 4;

// The CRC-32 of IEEE 802.3 (reflected polynomial 0xEDB88320).
uint32_t Crc32(std::string_view bytes)
{
    // Built once, on the first call. Each entry is the remainder for one byte value, so the loop
    // below handles a byte per lookup instead of a bit at a time.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // The register starts with all bits set and is inverted at the end; "123456789" gives
    // CBF43926.
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string CheckText(std::string_view text)
{
    char digits[CheckDigits + 1];
    // Zero padding keeps the check at exactly eight digits, which Checked relies on to find the
    // mark by counting from the line's end.
    std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(Crc32(text)));
    return digits;
}

std::string KindText(JournalKind kind)
{
    return kind == JournalKind::Results ? ResultsKindText : PreScanKindText;
}

std::string RealText(float value)
{
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back to the same float,
    // and ignores the locale. A decimal comma would otherwise split the value into two fields.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::vector<std::string_view> Fields(std::string_view text)
{
    // Empty fields are kept, so "R,3," gives "R", "3" and "". Even empty text gives one field,
    // which is why ReadDataLine can use fields[0] without a size test.
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

template <typename Number>
std::optional<Number> Whole(std::string_view text)
{
    Number value{};
    // from_chars skips no blanks and reports values too large for Number, so "70000" fails as
    // uint16_t. Comparing end with the text's end refuses leftovers such as "12x".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> Real(std::string_view text)
{
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A line's text when its check holds; nullopt for a damaged line.
std::optional<std::string_view> Checked(std::string_view line)
{
    // The mark and check take nine characters, so a shorter line would make the subtraction below
    // wrap. The mark is found by position, so a "*" inside the text does no harm.
    if (line.size() < CheckDigits + 1) return std::nullopt;
    const std::string_view text = line.substr(0, line.size() - CheckDigits - 1);
    if (line[text.size()] != CheckMark) return std::nullopt;
    if (line.substr(text.size() + 1) != CheckText(text)) return std::nullopt;
    return text;
}

// The journal cut into lines, each with whether its line feed was written.
struct RawLine {
    // A view into the bytes given to RawLines, valid only while that buffer lives.
    std::string_view text;
    bool finished;
};

std::vector<RawLine> RawLines(std::string_view bytes)
{
    std::vector<RawLine> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find('\n', start);
        // Bytes after the last line feed become an unfinished line. When the journal ends with a
        // line feed, the loop ends without adding an empty one.
        if (end == std::string_view::npos) {
            lines.push_back({bytes.substr(start), false});
            break;
        }
        lines.push_back({bytes.substr(start, end - start), true});
        start = end + 1;
    }
    return lines;
}

bool ReadPoint(const std::vector<std::string_view>& fields, RecoveredRun& run)
{
    // The exact count is checked first, since the fixed indexes below depend on it. The record
    // reaches the table only after every field has parsed, so a bad line leaves no half-filled
    // point.
    if (fields.size() != PointFields) return false;
    const auto point = Whole<int>(fields[1]);
    const auto eut = Whole<uint16_t>(fields[4]);
    if (!point || *point < 1 || *point > ResultCapacity || !eut) return false;
    std::array<float, PointFields> reals{};
    for (std::size_t i : {std::size_t{2}, std::size_t{3}}) {
        const auto value = Real(fields[i]);
        if (!value) return false;
        reals[i] = *value;
    }
    ResultRecord record;
    record.frequencyMHz = reals[2];
    record.recordedLevelVolts = reals[3];
    record.eutFault = *eut;
    for (std::size_t channel = 0; channel < ChannelCount; ++channel) {
        // Channel 0 takes fields 5 and 6, channel 1 takes 7 and 8, in the max, min order
        // JournalPointLine writes.
        const auto max = Real(fields[5 + 2 * channel]);
        const auto min = Real(fields[6 + 2 * channel]);
        if (!max || !min) return false;
        record.channelMax[channel] = *max;
        record.channelMin[channel] = *min;
    }
    (*run.results)[*point] = record;
    // Points may repeat or go back, so highest only grows: point 5 followed by point 3 leaves it
    // at 5.
    if (*point > run.highest) run.highest = *point;
    return true;
}

bool ReadEntry(const std::vector<std::string_view>& fields, RecoveredRun& run)
{
    if (fields.size() != EntryFields) return false;
    const auto index = Whole<int>(fields[1]);
    const auto frequency = Real(fields[2]);
    const auto drive = Whole<uint16_t>(fields[3]);
    // The index is bounded before it reaches the table; entries count from 1, so 0 is refused.
    if (!index || *index < 1 || *index > PreScanCapacity || !frequency || !drive) return false;
    (*run.preScan)[*index] = PreScanEntry{*frequency, *drive};
    if (*index > run.highest) run.highest = *index;
    return true;
}

// A header line changed; its text may hold commas.
bool ReadChange(std::string_view text, RecoveredRun& run)
{
    // The search starts after "U,". In "U,3,a,b" the comma at position 3 ends the line number, and
    // "a,b" stays whole as the new text.
    const std::size_t comma = text.find(',', 2);
    if (comma == std::string_view::npos) return false;
    const auto line = Whole<std::size_t>(text.substr(2, comma - 2));
    // A change can replace an existing header line but not add one. Numbers count from 1, hence
    // the -1 below.
    if (!line || *line < 1 || *line > run.header.size()) return false;
    run.header[*line - 1] = std::string(text.substr(comma + 1));
    return true;
}

// A data line after the header; false when it is not one of the kind's.
bool ReadDataLine(std::string_view text, RecoveredRun& run)
{
    // Handled before Fields, which would cut the header text at its commas.
    if (text.substr(0, 2) == "U,") return ReadChange(text, run);
    const std::vector<std::string_view> fields = Fields(text);
    if (fields[0] == "R" && run.kind == JournalKind::Results) return ReadPoint(fields, run);
    if (fields[0] == "S" && run.kind == JournalKind::PreScan) return ReadEntry(fields, run);
    // An end line records the reason without stopping the reading; valid lines after it are still
    // applied.
    if (fields[0] == "E" && fields.size() == 2) {
        const auto reason = Whole<uint32_t>(fields[1]);
        if (!reason) return false;
        run.endReason = *reason;
        return true;
    }
    return false;
}

bool Measured(const PreScanEntry& entry)
{
    // RecoveredCount and RecoveredFileLines both filter with this test, so the count announced
    // matches the entry lines produced.
    return entry.frequencyMHz > 0 && entry.driveValue != 0;
}

}  // namespace

std::string JournalLine(std::string_view text)
{
    // The check covers the text alone, without mark or line feed. A line feed inside the text
    // would split the line when read, so the callers pass free text through OneLine first.
    std::string line(text);
    line += CheckMark;
    line += CheckText(text);
    line += '\n';
    return line;
}

std::string JournalHeader(JournalKind kind, std::string_view started, const std::vector<std::string>& header)
{
    // The header count written here tells ReadJournal how many H lines to demand before the data
    // lines begin.
    std::string text = JournalLine(std::string(journalfile::Magic) + "," + std::to_string(journalfile::Version) +
                                   "," + KindText(kind) + "," + std::to_string(header.size()));
    text += JournalLine("T," + OneLine(started));
    for (const std::string& line : header) text += JournalLine("H," + OneLine(line));
    return text;
}

std::string JournalPointLine(int point, const ResultRecord& record)
{
    std::string text = "R," + std::to_string(point) + "," + RealText(record.frequencyMHz) + "," +
                        RealText(record.recordedLevelVolts) + "," + std::to_string(record.eutFault);
    for (std::size_t channel = 0; channel < ChannelCount; ++channel)
        text += "," + RealText(record.channelMax[channel]) + "," + RealText(record.channelMin[channel]);
    return JournalLine(text);
}

std::string JournalEntryLine(int index, const PreScanEntry& entry)
{
    return JournalLine("S," + std::to_string(index) + "," + RealText(entry.frequencyMHz) + "," +
                       std::to_string(entry.driveValue));
}

std::string JournalEndLine(uint32_t reason)
{
    return JournalLine("E," + std::to_string(reason));
}

std::string JournalChangeLine(std::size_t line, std::string_view text)
{
    return JournalLine("U," + std::to_string(line) + "," + OneLine(text));
}

JournalRead ReadJournal(std::string_view bytes)
{
    JournalRead read;
    const std::vector<RawLine> lines = RawLines(bytes);
    auto text = [&](std::size_t i) -> std::optional<std::string_view> {
        // An unfinished line is refused even if its check would match, so a missing, cut or
        // damaged line looks the same to the code below.
        if (i >= lines.size() || !lines[i].finished) return std::nullopt;
        return Checked(lines[i].text);
    };

    const auto first = text(0);
    const std::vector<std::string_view> intro = first ? Fields(*first) : std::vector<std::string_view>{};
    const auto headerLines = intro.size() == 4 ? Whole<std::size_t>(intro[3]) : std::nullopt;
    // The size test must stay first, as it guards the intro indexes. A version that does not parse
    // is an empty optional and so differs from Version. Limiting the header count to the number of
    // lines also keeps 2 + *headerLines from wrapping.
    if (intro.size() != 4 || intro[0] != journalfile::Magic || Whole<int>(intro[1]) != journalfile::Version ||
        (intro[2] != ResultsKindText && intro[2] != PreScanKindText) || !headerLines ||
        *headerLines > lines.size()) {
        read.problem = "it is not a recovery journal this program can read";
        return read;
    }
    RecoveredRun run;
    run.kind = intro[2] == ResultsKindText ? JournalKind::Results : JournalKind::PreScan;
    const auto started = text(1);
    if (!started || started->substr(0, 2) != "T,") {
        read.problem = "its beginning is damaged";
        return read;
    }
    run.started = std::string(started->substr(2));
    // The header is all or nothing: one missing or bad H line gives up the whole journal, whereas
    // a bad data line later costs only itself and what follows.
    for (std::size_t i = 0; i < *headerLines; ++i) {
        const auto line = text(2 + i);
        if (!line || line->substr(0, 2) != "H,") {
            read.problem = "its beginning is damaged";
            return read;
        }
        run.header.emplace_back(line->substr(2));
    }
    for (std::size_t i = 2 + *headerLines; i < lines.size(); ++i) {
        const auto line = text(i);
        if (line && ReadDataLine(*line, run)) continue;
        // Of ten lines with the last unfinished, failing at index 9 sets cutShort. Failing at
        // index 6 instead gives 10 - 6 - 1 = 3 damaged lines, as the unfinished one is not
        // counted, and cutShort stays false.
        if (i + 1 == lines.size() && !lines[i].finished)
            run.cutShort = true;
        else
            run.damagedLines = lines.size() - i - (lines.back().finished ? 0 : 1);
        break;
    }
    // The run owns its tables through unique_ptr, so it can be moved but not copied.
    read.run = std::move(run);
    return read;
}

JournalRead ReadJournalFile(const std::filesystem::path& file)
{
    FileBytesRead bytes = ReadFileBytes(file, journalfile::Kind);
    // A missing journal leaves problem empty, so callers must look at found before reading an
    // unset run as a failure.
    if (!bytes.found) {
        JournalRead read;
        read.found = false;
        return read;
    }
    if (bytes.error) {
        JournalRead read;
        read.problem = bytes.error->problem;
        return read;
    }
    return ReadJournal(bytes.bytes);
}

int RecoveredCount(const RecoveredRun& run)
{
    if (run.kind == JournalKind::Results) return RecordedRows(*run.results, run.highest);
    int count = 0;
    for (int i = 1; i <= run.highest; ++i)
        if (Measured((*run.preScan)[i])) ++count;
    return count;
}

std::string RecoveredSummary(const RecoveredRun& run)
{
    const bool results = run.kind == JournalKind::Results;
    const int count = RecoveredCount(run);
    std::string text = results ? "the results of a test started " : "the values of a pre-scan started ";
    // The noun is built from a stem and an ending: 1 gives "1 point" or "1 entry", 3 gives "3
    // points" or "3 entries".
    text += run.started + " (" + std::to_string(count) + (results ? " point" : " entr") +
            (results ? (count == 1 ? "" : "s") : (count == 1 ? "y" : "ies"));
    if (!run.endReason)
        text += results ? "; the program stopped before the test ended" : "; the program stopped before it ended";
    if (run.damagedLines > 0)
        text += "; " + std::to_string(run.damagedLines) + " damaged line" + (run.damagedLines == 1 ? "" : "s") +
                " of the journal left out";
    return text + ")";
}

std::vector<std::string> RecoveredFileLines(const RecoveredRun& run)
{
    // The header already carries the changes from U lines, so the file shows the setup as last
    // journaled.
    std::vector<std::string> lines = run.header;
    if (run.kind == JournalKind::Results) {
        // The same call as in RecoveredCount, so the number of rows written equals the number
        // reported.
        const int rows = RecordedRows(*run.results, run.highest);
        for (int i = 1; i <= rows; ++i) lines.push_back(ResultRowText((*run.results)[i]));
    } else {
        for (int i = 1; i <= run.highest; ++i)
            if (Measured((*run.preScan)[i])) lines.push_back(PreScanEntryText((*run.preScan)[i]));
    }
    return lines;
}

}  // namespace tv82
