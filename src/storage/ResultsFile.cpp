/*
 * Turns a run's records into the lines or the whole text of a results file, and a row of such a
 * file back into a record. AppendResultRowText alone formats a row, and both ResultsFileLines and
 * ResultsFileText reach it, so the two forms agree. Reading goes from ParseResultRow through
 * ResultsFieldValues, which splits the row, to SingleValue, which narrows each number. Records are
 * numbered from 1 up to ResultCapacity, and no function keeps state between calls.
 */
#include "storage/ResultsFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>

#include "records/SoftwareVersion.h"
#include "storage/FileNumbers.h"
#include "storage/SetupBlock.h"
#include "storage/TextFile.h"
#include "text/FixedPointText.h"
#include "text/NumberText.h"

namespace tv82 {

int RecordedRows(const ResultTable& results, int currentPoint)
{
    // Counts back from the end, so an unrecorded point between recorded ones still counts: with
    // currentPoint 5 and frequency 0 in records 4 and 5 the result is 3. A negative point gives 0.
    int rows = std::clamp(currentPoint, 0, ResultCapacity);
    while (rows > 0 && !(results[rows].frequencyMHz > 0)) --rows;
    return rows;
}

std::string ResultsColumnHeader(const EutChannels& ansettings)
{
    std::string header = "FREQUENCY   , LEVEL, EUT,";
    for (size_t channel = 0; channel < ansettings.size(); ++channel) {
        header += OneLine(ansettings[channel].name);
        // One comma ends the name's column, over the maximum, and the other the nameless column
        // over the minimum.
        if (channel + 1 < ansettings.size()) header += ",,";
    }
    return header;
}

namespace {
// The longest row of values in range: frequency, level, EUT and eight channel values,
// each with its comma.
constexpr size_t UsualRowBytes = 9 + 7 + 5 + ChannelCount * 2 * 8;
}  // namespace

std::string ResultRowText(const ResultRecord& record)
{
    std::string row;
    // With four channels this is 9 + 7 + 5 + 64 = 85 bytes.
    row.reserve(UsualRowBytes);
    AppendResultRowText(row, record);
    return row;
}

// Appends to the caller's string, so that ResultsFileText needs no temporary string for each row.
void AppendResultRowText(std::string& out, const ResultRecord& record)
{
    auto field = [&out](double value, int width, int decimals) {
        AppendFixedPointText(out, value, width, decimals);
        out += ',';
    };
    field(record.frequencyMHz, 8, 2);
    field(record.recordedLevelVolts, 6, 2);
    field(record.eutFault, 4, 0);
    for (int channel = 0; channel < ChannelCount; ++channel) {
        field(record.channelMax[static_cast<size_t>(channel)], 7, 3);
        field(record.channelMin[static_cast<size_t>(channel)], 7, 3);
    }
}

std::vector<std::string> ResultsFileLines(const ResultsFileHeader& header, const TestSetup& setup,
                                          const EutChannels& ansettings, const ResultTable& results,
                                          int pointCount)
{
    // Captions and values take alternate lines, so each value must stay on one line; a title
    // spread over two would shift everything after it.
    std::vector<std::string> lines = {
        resultsfile::VersionCaption,   SoftwareVersion,
        resultsfile::DateCaption,      OneLine(header.clockText),
        resultsfile::TitleCaption,     OneLine(header.title),
        resultsfile::ProcedureCaption, OneLine(header.procedurename),
    };
    WriteSetupBlock(lines, setup, ansettings);
    for (const std::string& note : header.resultnotes) lines.push_back(OneLine(note));
    // The number of notes varies, so this line marks where they end.
    lines.push_back(resultsfile::Finish);
    lines.push_back(ResultsColumnHeader(ansettings));
    for (int i = 1; i <= pointCount && i <= ResultCapacity; ++i) lines.push_back(ResultRowText(results[i]));
    return lines;
}

std::string ResultsFileText(const ResultsFileHeader& header, const TestSetup& setup, const EutChannels& ansettings,
                            const ResultTable& results, int pointCount)
{
    // Clamped before the cast below, where a negative count would become a huge size.
    const int rows = std::clamp(pointCount, 0, ResultCapacity);
    // Asking for 0 rows gives just the lines before them. The rows are then appended directly,
    // which relies on the last joined line having its CR LF.
    std::string text = JoinLinesCrLf(ResultsFileLines(header, setup, ansettings, results, 0));
    text.reserve(text.size() + static_cast<size_t>(rows) * (UsualRowBytes + 2));
    for (int i = 1; i <= rows; ++i) {
        AppendResultRowText(text, results[i]);
        text += "\r\n";
    }
    return text;
}

namespace {

constexpr int FrequencyField = 1;
constexpr int LevelField = 2;
constexpr int EutField = 3;
constexpr int FirstChannelField = 4;  // then max and min of each channel in turn

// Fields 1..values.size() of a row as numbers, split in one pass (a row is read once,
// however many fields it holds).
void ResultsFieldValues(std::string_view row, std::span<double> values)
{
    if (row.size() > resultsfile::LongestRow)
        throw std::range_error("the row is longer than " + std::to_string(resultsfile::LongestRow) +
                               " characters");
    // Fields the row does not have keep this 0.
    std::fill(values.begin(), values.end(), 0.0);
    size_t start = row.find_first_not_of(' ');
    std::string_view rest = start == std::string_view::npos ? std::string_view{} : row.substr(start);

    size_t field = 0;
    size_t fieldStart = 0;
    // The appended separator ends the last field.
    for (size_t i = 0; i <= rest.size() && field < values.size(); ++i) {
        // The end of the row counts as a separator. In "100.00;2.5" the separator at 6 gives 100,
        // and the end at 10 gives 2.5. Fields beyond the span are ignored.
        if (i < rest.size() && rest[i] != ',' && rest[i] != ';') continue;
        values[field++] = WholeReal(rest.substr(fieldStart, i - fieldStart)).value_or(0.0);
        fieldStart = i + 1;
    }
}

// Three leading fields and two for each of four channels: 11.
constexpr size_t RowFields = FirstChannelField - 1 + 2 * ChannelCount;

float SingleValue(double value, int n)
{
    std::optional<float> single = ToSingle(value);
    if (!single) throw std::range_error("field " + std::to_string(n) + " is too large a number");
    return *single;
}

}  // namespace

double ResultsFieldValue(std::string_view row, int n)
{
    // An n below 1 gives an empty vector, which is why back() is guarded below; a row that is too
    // long still throws.
    std::vector<double> values(static_cast<size_t>(std::max(n, 0)));
    ResultsFieldValues(row, values);
    return n >= 1 ? values.back() : 0.0;
}

ResultRecord ParseResultRow(std::string_view row)
{
    std::array<double, RowFields> values;
    ResultsFieldValues(row, values);
    auto value = [&values](int n) { return values[static_cast<size_t>(n - 1)]; };
    ResultRecord record;
    record.frequencyMHz = SingleValue(value(FrequencyField), FrequencyField);
    record.recordedLevelVolts = SingleValue(value(LevelField), LevelField);
    // Checked before the cast to 16 bits, which would otherwise wrap: 65536 would be stored as 0.
    std::optional<int64_t> eut = RoundedWithin(value(EutField), 0, UINT16_MAX);
    if (!eut) throw std::range_error("the EUT field is outside 0 to 65535");
    record.eutFault = static_cast<uint16_t>(*eut);
    for (int channel = 0; channel < ChannelCount; ++channel) {
        // Channel 0 takes fields 4 and 5, channel 3 fields 10 and 11.
        int field = FirstChannelField + 2 * channel;
        record.channelMax[static_cast<size_t>(channel)] = SingleValue(value(field), field);
        record.channelMin[static_cast<size_t>(channel)] = SingleValue(value(field + 1), field + 1);
    }
    return record;
}

}  // namespace tv82
