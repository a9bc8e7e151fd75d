#include "calibration/CalibrationFile.h"

#include <array>
#include <vector>

#include "app/Core.h"
#include "storage/CsvField.h"
#include "storage/NumberText.h"
#include "storage/TextFile.h"

namespace tv82 {

namespace {

// The five column frequencies from a "label,F1,F2,F3,F4,F5" line; nullopt unless all
// five are numbers. An over-long header line is no frequency line.
std::optional<std::array<float, CalibrationColumns + 1>> ColumnFrequencies(const std::string& line)
{
    std::vector<std::string> fields;
    try {
        fields = SplitCsvLine(line);
    } catch (const CsvLineTooLong&) {
        return std::nullopt;
    }
    if (fields.size() < CalibrationColumns + 1) return std::nullopt;
    std::array<float, CalibrationColumns + 1> frequencies{};
    for (size_t k = 1; k <= CalibrationColumns; ++k) {
        const std::string& field = fields[k];
        size_t start = field.find_first_not_of(' ');
        if (start == std::string::npos) return std::nullopt;
        std::optional<double> value = ParseDecimal(std::string_view(field).substr(start));
        std::optional<float> single = value ? ToSingle(*value) : std::nullopt;
        if (!single) return std::nullopt;
        frequencies[k] = *single;
    }
    return frequencies;
}

CalibrationRow ParseRow(const std::string& line)
{
    std::vector<std::string> fields = SplitCsvLine(line);
    auto field = [&](size_t n) { return n <= fields.size() ? CsvNumber(fields[n - 1]) : 0.0f; };
    CalibrationRow row;
    row.levelDb = field(1);
    for (size_t k = 1; k <= CalibrationColumns; ++k) row.rowSetpoints[k] = field(k + 1);
    return row;
}

}  // namespace

CalibrationFileRead ReadCalibrationFile(const std::filesystem::path& file, CalibrationTable& table)
{
    table = CalibrationTable{};
    CalibrationFileRead result;
    TextFileRead text = ReadTextFile(file);
    result.found = text.found;
    if (!text.found) return result;
    if (text.error) {
        result.error = text.error;
        return result;
    }
    const std::vector<std::string>& lines = text.lines;

    if (lines.size() >= CalibrationHeaderLines) {
        if (auto frequencies = ColumnFrequencies(lines[CalibrationHeaderLines - 1])) {
            table.calibrationFrequencies = *frequencies;
            result.frequenciesFound = true;
        }
    }

    // The first line after the headers is always read, even past the end of the file.
    size_t dataLines = lines.size() > CalibrationHeaderLines ? lines.size() - CalibrationHeaderLines : 1;
    if (dataLines > CalibrationRowCapacity) {
        result.rowsDropped = true;
        dataLines = CalibrationRowCapacity;
    }
    for (size_t i = 0; i < dataLines; ++i) {
        size_t lineIndex = CalibrationHeaderLines + i;
        const std::string line = lineIndex < lines.size() ? lines[lineIndex] : std::string();
        try {
            table.rows[i + 1] = ParseRow(line);
        } catch (const CsvLineTooLong&) {
            table = CalibrationTable{};
            result.frequenciesFound = false;
            result.error = FileError{FileError::Operation::Read, file.string(),
                                     "line " + std::to_string(lineIndex + 1) + " is too long (over " +
                                         std::to_string(CsvLineLimit - 1) + " characters)"};
            return result;
        }
    }
    table.rowCount = static_cast<uint8_t>(dataLines);
    return result;
}

bool LoadCalibrationFile(CalibrationTable& table, const std::string& userdatapath, Operator& operatorBox)
{
    const std::string path = userdatapath + CalibrationFileName;
    CalibrationFileRead read = ReadCalibrationFile(path, table);
    if (read.error) operatorBox.warning(read.error->text() + " System Not Calibrated.");
    if (read.rowsDropped) {
        operatorBox.warning("File \"" + path + "\" holds more than " +
                            std::to_string(CalibrationRowCapacity) + " calibration rows. Only the first " +
                            std::to_string(CalibrationRowCapacity) + " are used.");
    }
    return read.found;
}

bool LoadCalibrationFile(Core& core)
{
    return LoadCalibrationFile(core.calibration, core.settings.userdatapath, core.operatorBox);
}

}  // namespace tv82
