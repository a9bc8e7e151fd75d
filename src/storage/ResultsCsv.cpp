/*
 * Builds the CSV export of a run from its records. WriteResultsCsv joins the lines of
 * ResultsCsvLines, which puts the header before one row per point, and passes the whole text on to
 * be written in one go. Channel names are turned from Windows-1252 into UTF-8 before they are
 * quoted; numbers hold no character that needs quoting. Nothing is kept between calls.
 */
#include "storage/ResultsCsv.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "storage/TextFile.h"
#include "text/Windows1252.h"

namespace tv82 {

namespace {

std::string QuotedCsvField(std::string_view text)
{
    // A blank at either end is quoted too, so that a reader that trims bare fields keeps it.
    const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) return std::string(text);
    std::string field = "\"";
    for (char c : text) {
        // A quote inside a quoted field is doubled: A"1 becomes "A""1".
        if (c == '"') field += '"';
        field += c;
    }
    return field + '"';
}

// The shortest fixed-point text that reads back as the same float.
std::string Number(float value)
{
    // The longest float in fixed form stays below 64 characters, so the conversion cannot run out
    // of room.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return std::string(text, result.ptr);
}

}  // namespace

std::string ResultsCsvHeader(const EutChannels& ansettings)
{
    std::string header = "Frequency (MHz),Level (V),EUT";
    for (const EutChannelSettings& channel : ansettings) {
        const std::string name = Windows1252ToUtf8(channel.name);
        header += "," + QuotedCsvField(name + " max (V)");
        header += "," + QuotedCsvField(name + " min (V)");
    }
    return header;
}

std::string ResultsCsvRow(const ResultRecord& record)
{
    std::string row = Number(record.frequencyMHz) + "," + Number(record.recordedLevelVolts) + "," +
                      std::to_string(record.eutFault);
    for (int channel = 0; channel < ChannelCount; ++channel) {
        row += "," + Number(record.channelMax[static_cast<size_t>(channel)]);
        row += "," + Number(record.channelMin[static_cast<size_t>(channel)]);
    }
    return row;
}

std::vector<std::string> ResultsCsvLines(const EutChannels& ansettings, const ResultTable& results,
                                         int pointCount)
{
    std::vector<std::string> lines{ResultsCsvHeader(ansettings)};
    int rows = std::min(pointCount, ResultCapacity);
    // Only the last row is looked at: 5 points with record 5 at frequency 0 give 4 rows.
    if (rows > 0 && !(results[rows].frequencyMHz > 0)) --rows;
    for (int i = 1; i <= rows; ++i) lines.push_back(ResultsCsvRow(results[i]));
    return lines;
}

std::optional<FileError> WriteResultsCsv(const std::filesystem::path& file, const EutChannels& ansettings,
                                         const ResultTable& results, int pointCount)
{
    return WriteFileAtomically(
        file, Utf8ByteOrderMark + JoinLinesCrLf(ResultsCsvLines(ansettings, results, pointCount)));
}

}  // namespace tv82
