/*
 * Turns the lines of a calibration file into a CalibrationTable, or into an error with the table
 * left empty. Both public readers pass their text to ReadCalibrationText, which resets the table,
 * lets ReadRows fill it and turns a thrown LineRefused into the result's FileError. Lines must be
 * taken in order: the column frequencies are settled before the rows, and each row's level is
 * compared with the row stored just before it. LoadCalibrationFile runs this on the file in the
 * user data folder and turns the outcome into operator warnings.
 */
#include "calibration/CalibrationFile.h"

#include <array>
#include <vector>

#include "calibration/CalibrationConversions.h"
#include "records/SetupLimits.h"
#include "storage/CsvField.h"
#include "storage/TextFile.h"
#include "text/NumberText.h"

namespace tv82 {

namespace {

constexpr float HighestSetpoint = 65535.0f;
// The levels the instrument's own calibration can hold: a signed byte of dB with a fraction.
constexpr float LowestLevelDb = -128.0f;
// The upper limit is exclusive: 127.9 dB is accepted and 128 dB refused, while -128 dB itself is
// accepted.
constexpr float LevelLimitDb = 128.0f;

// Why a line refuses the file; thrown while reading and turned into the file's error.
struct LineRefused {
    // Counted from 1, as the operator sees it in an editor, while the vector of lines is indexed
    // from 0.
    size_t lineNumber;
    std::string problem;
};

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
    // Field 0 is the label and is not looked at, so index k is both the field and the column
    // number; element 0 of the result stays 0.
    if (fields.size() < CalibrationColumns + 1) return std::nullopt;
    std::array<float, CalibrationColumns + 1> frequencies{};
    for (size_t k = 1; k <= CalibrationColumns; ++k) {
        std::optional<float> value = TryCsvNumber(fields[k]);
        if (!value) return std::nullopt;
        frequencies[k] = *value;
    }
    return frequencies;
}

// The columns in use (below 500 MHz) must lie above 0 MHz and rise from left to right.
void CheckColumnFrequencies(const std::array<float, CalibrationColumns + 1>& frequencies)
{
    // The loop ends at the first column at 500 MHz or more, and nothing from there on is compared.
    // So 0.15,1,10,500,500 passes, though its last two values do not rise.
    for (size_t k = 1; k <= CalibrationColumns && frequencies[k] < CalibrationFrequencyLimitMHz; ++k) {
        if (!(frequencies[k] > 0) || (k > 1 && !(frequencies[k] > frequencies[k - 1])))
            throw LineRefused{CalibrationHeaderLines,
                              "the calibration frequencies must lie above 0 MHz and rise from left to right"};
    }
}

bool Blank(const std::string& line)
{
    return line.find_first_not_of(" \t") == std::string::npos;
}

// A data line: the level in dB, then the set points of the five columns, each a number,
// the set points within what the instrument takes.
CalibrationRow ParseRow(const std::string& line, size_t lineNumber)
{
    std::vector<std::string> fields;
    try {
        fields = SplitCsvLine(line);
    } catch (const CsvLineTooLong&) {
        throw LineRefused{lineNumber,
                          "it is longer than " + std::to_string(CsvLineLimit - 1) + " characters"};
    }
    auto field = [&](size_t n, const char* what) {
        // n counts from 1. A field missing from a short line is reported in the same way as one
        // that is not a number.
        std::optional<float> value = n <= fields.size() ? TryCsvNumber(fields[n - 1]) : std::nullopt;
        if (!value)
            throw LineRefused{lineNumber, std::string("the ") + what + " (field " + std::to_string(n) +
                                              ") is not a number"};
        return *value;
    };
    CalibrationRow row;
    row.levelDb = field(1, "level");
    // Written as a negated range test so that a NaN, for which both comparisons are false, would
    // be refused too.
    if (!(row.levelDb >= LowestLevelDb && row.levelDb < LevelLimitDb))
        throw LineRefused{lineNumber,
                          "the level " + ValueText(row.levelDb) + " dB lies outside -128 to 128 dB"};
    for (size_t k = 1; k <= CalibrationColumns; ++k) {
        row.rowSetpoints[k] = field(k + 1, "set point");
        if (!(row.rowSetpoints[k] >= 0 && row.rowSetpoints[k] <= HighestSetpoint))
            throw LineRefused{lineNumber,
                              "the set point " + ValueText(row.rowSetpoints[k]) + " lies outside 0 to 65535"};
    }
    return row;
}

void ReadRows(const std::vector<std::string>& lines, CalibrationTable& table, CalibrationFileRead& result)
{
    // A missing or non-numeric frequency line is no refusal: the rows are still read and
    // frequenciesFound stays false. Five numbers that do not rise do refuse the file.
    if (lines.size() >= CalibrationHeaderLines) {
        if (auto frequencies = ColumnFrequencies(lines[CalibrationHeaderLines - 1])) {
            CheckColumnFrequencies(*frequencies);
            table.calibrationFrequencies = *frequencies;
            result.frequenciesFound = true;
        }
    }

    // Blank lines at the end hold no rows; the first line after the headers is always
    // read, even past the end of the file.
    size_t lastLine = lines.size();
    while (lastLine > CalibrationHeaderLines && Blank(lines[lastLine - 1])) --lastLine;
    // Six lines of which the last is blank give lastLine 5 and two data lines. Blank lines between
    // rows are not removed here; they reach ParseRow like any other line.
    size_t dataLines = lastLine > CalibrationHeaderLines ? lastLine - CalibrationHeaderLines : 1;
    if (dataLines > CalibrationRowCapacity) {
        result.rowsDropped = true;
        // Cutting the count before the loop means lines beyond the capacity are never parsed, so a
        // bad one there cannot refuse the file.
        dataLines = CalibrationRowCapacity;
    }
    for (size_t i = 0; i < dataLines; ++i) {
        const size_t lineIndex = CalibrationHeaderLines + i;
        if (lineIndex >= lines.size()) break;  // headers alone: one all-zero row
        CalibrationRow row = ParseRow(lines[lineIndex], lineIndex + 1);
        // Rows are stored from index 1, so rows[i] is the row before the one at i + 1. Equal
        // levels are refused as well, since two rows at one level leave no interval to interpolate
        // over.
        if (i > 0 && !(row.levelDb > table.rows[i].levelDb))
            throw LineRefused{lineIndex + 1, "the level " + ValueText(row.levelDb) +
                                                 " dB is not above the level of the row before"};
        table.rows[i + 1] = row;
    }
    // Set only after all rows have passed; the cap above bounds the value before it is narrowed to
    // a byte.
    table.rowCount = static_cast<uint8_t>(dataLines);
}

}  // namespace

namespace {

CalibrationFileRead ReadCalibrationText(const std::filesystem::path& file, const TextFileRead& text,
                                        CalibrationTable& table)
{
    // Cleared before anything else, so that no exit, not even the one for a missing file, leaves
    // an earlier calibration in force.
    table = CalibrationTable{};
    CalibrationFileRead result;
    result.found = text.found;
    // A missing file is not an error here: found is false and error stays empty, which leaves the
    // message to the caller.
    if (!text.found) return result;
    if (text.error) {
        result.error = text.error;
        return result;
    }
    try {
        ReadRows(text.lines, table, result);
    } catch (const LineRefused& refused) {
        // ReadRows writes straight into the table, so the frequencies and the rows ahead of the
        // refused line are already in it and must be wiped. The flags go back to false with them,
        // but found stays true.
        table = CalibrationTable{};
        result.frequenciesFound = false;
        result.rowsDropped = false;
        result.error = FileError{FileError::Operation::Read, file.string(),
                                 "line " + std::to_string(refused.lineNumber) + ": " + refused.problem};
    }
    return result;
}

}  // namespace

CalibrationFileRead ReadCalibrationFile(const std::filesystem::path& file, CalibrationTable& table)
{
    return ReadCalibrationText(file, ReadTextFile(file, textfile::CalibrationFile), table);
}

CalibrationFileRead ReadCalibrationBytes(const std::filesystem::path& file, std::string_view bytes,
                                         CalibrationTable& table)
{
    return ReadCalibrationText(file, TextFileFromBytes(file, bytes, textfile::CalibrationFile), table);
}

std::string NoFrequenciesText(const std::string& path)
{
    return "File \"" + path +
           "\" gives no calibration frequencies, so no stress level can be levelled. System Not "
           "Calibrated. Give the five frequencies in MHz on its third line after a label, for example: "
           "Frequencies (MHz),0.15,1,10,100,230";
}

bool LoadCalibrationFile(CalibrationTable& table, const std::string& userdatapath, Operator& operatorBox)
{
    // The file name is appended directly, so userdatapath must end with a path separator.
    const std::string path = userdatapath + CalibrationFileName;
    CalibrationFileRead read = ReadCalibrationFile(path, table);
    if (read.error) operatorBox.warning(read.error->text() + " System Not Calibrated.");
    if (read.rowsDropped) {
        operatorBox.warning("File \"" + path + "\" holds more than " +
                            std::to_string(CalibrationRowCapacity) + " calibration rows. Only the first " +
                            std::to_string(CalibrationRowCapacity) + " are used.");
    }
    // A refused file also has frequenciesFound false, so without the error test the operator would
    // get a second, misleading warning.
    if (read.found && !read.error && !read.frequenciesFound) operatorBox.warning(NoFrequenciesText(path));
    // True even for a file that was refused; whether a calibration is loaded shows in the table,
    // not in this result.
    return read.found;
}

}  // namespace tv82
