#include "storage/ResultsFile.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "app/Core.h"
#include "link/FixedPointText.h"
#include "storage/FileNumbers.h"
#include "storage/NumberText.h"
#include "storage/SetupBlock.h"

namespace tv82 {

namespace {

constexpr int FrequencyField = 1;
constexpr int LevelField = 2;
constexpr int EutField = 3;
constexpr int FirstChannelField = 4;  // then max and min of each channel in turn

float SingleField(std::string_view row, int n)
{
    std::optional<float> value = ToSingle(ResultsFieldValue(row, n));
    if (!value) throw std::range_error("field " + std::to_string(n) + " is too large a number");
    return *value;
}

}  // namespace

int RecordedRows(const ResultTable& results, int currentPoint)
{
    int rows = std::clamp(currentPoint, 0, ResultCapacity);
    while (rows > 0 && !(results[rows].frequencyMHz > 0)) --rows;
    return rows;
}

std::string ResultsColumnHeader(const EutChannels& ansettings)
{
    std::string header = "FREQUENCY   , LEVEL, EUT,";
    for (size_t channel = 0; channel < ansettings.size(); ++channel) {
        header += OneLine(ansettings[channel].name);
        if (channel + 1 < ansettings.size()) header += ",,";
    }
    return header;
}

std::string ResultRowText(const ResultRecord& record)
{
    std::string row = FixedPointText(record.frequencyMHz, 8, 2) + ",";
    row += FixedPointText(record.recordedLevelVolts, 6, 2) + ",";
    row += FixedPointText(record.eutFault, 4, 0) + ",";
    for (int channel = 0; channel < ChannelCount; ++channel) {
        row += FixedPointText(record.channelMax[static_cast<size_t>(channel)], 7, 3) + ",";
        row += FixedPointText(record.channelMin[static_cast<size_t>(channel)], 7, 3) + ",";
    }
    return row;
}

std::vector<std::string> ResultsFileLines(const ResultsFileHeader& header, const TestSetup& setup,
                                          const EutChannels& ansettings, const ResultTable& results,
                                          int pointCount)
{
    std::vector<std::string> lines = {
        resultsfile::VersionCaption,   SoftwareVersion,
        resultsfile::DateCaption,      OneLine(header.clockText),
        resultsfile::TitleCaption,     OneLine(header.title),
        resultsfile::ProcedureCaption, OneLine(header.procedurename),
    };
    WriteSetupBlock(lines, setup, ansettings);
    for (const std::string& note : header.resultnotes) lines.push_back(OneLine(note));
    lines.push_back(resultsfile::Finish);
    lines.push_back(ResultsColumnHeader(ansettings));
    for (int i = 1; i <= pointCount && i <= ResultCapacity; ++i) lines.push_back(ResultRowText(results[i]));
    return lines;
}

double ResultsFieldValue(std::string_view row, int n)
{
    if (row.size() > resultsfile::LongestRow)
        throw std::range_error("the row is longer than " + std::to_string(resultsfile::LongestRow) +
                               " characters");
    size_t start = row.find_first_not_of(' ');
    std::string_view rest = start == std::string_view::npos ? std::string_view{} : row.substr(start);

    int field = 1;
    size_t fieldStart = 0;
    // The appended separator ends the last field.
    for (size_t i = 0; i <= rest.size(); ++i) {
        if (i < rest.size() && rest[i] != ',' && rest[i] != ';') continue;
        if (field == n) {
            std::optional<double> value = WholeReal(rest.substr(fieldStart, i - fieldStart));
            return value.value_or(0.0);
        }
        ++field;
        fieldStart = i + 1;
    }
    return 0.0;
}

ResultRecord ParseResultRow(std::string_view row)
{
    ResultRecord record;
    record.frequencyMHz = SingleField(row, FrequencyField);
    record.recordedLevelVolts = SingleField(row, LevelField);
    std::optional<int64_t> eut = RoundedWithin(ResultsFieldValue(row, EutField), 0, UINT16_MAX);
    if (!eut) throw std::range_error("the EUT field is outside 0 to 65535");
    record.eutFault = static_cast<uint16_t>(*eut);
    for (int channel = 0; channel < ChannelCount; ++channel) {
        int field = FirstChannelField + 2 * channel;
        record.channelMax[static_cast<size_t>(channel)] = SingleField(row, field);
        record.channelMin[static_cast<size_t>(channel)] = SingleField(row, field + 1);
    }
    return record;
}

}  // namespace tv82
