/*
 * Reads the identity and the characteristic rows of a CDN data file from a LineReader. The
 * overloads taking a path open the file and pass the reader on; those taking a reader count lines
 * from where it stands, so it must be at the first line. Problems travel as FileReadFailure: the
 * identity functions let it out to the caller, while the characteristic functions turn it into the
 * result's error.
 */
#include "calibration/CdnDataFile.h"

#include <optional>
#include <vector>

#include "records/SetupLimits.h"
#include "storage/CsvField.h"
#include "storage/LineReader.h"

namespace tv82 {

namespace {

std::string TooLong()
{
    return "the line is longer than " + std::to_string(CsvLineLimit - 1) + " characters";
}

// Field 2 of the next line.
std::string IdentityField(LineReader& in)
{
    // Each call uses up one line, so the order of the calls decides which line is read.
    std::string line = in.next();
    try {
        return CsvText(line, 2);
    } catch (const CsvLineTooLong&) {
        in.fail(TooLong());
    }
}

// In the order of the fields in a row: entry n - 1 names field n in the error message, so it needs
// one entry for each value ParseRow reads.
constexpr const char* RowFieldNames[] = {"frequency", "output at 3 V", "output at 5.4 V", "output at 10 V",
                                         "output at 18 V"};

// A characteristic row: the frequency and the four outputs, each a number.
cdnstyle ParseRow(LineReader& in, std::string_view line)
{
    std::vector<std::string> fields;
    try {
        fields = SplitCsvLine(line);
    } catch (const CsvLineTooLong&) {
        in.fail(TooLong());
    }
    float values[TransducerLevelCount + 1];
    // Fields after the last output are ignored; a missing one counts as not a number.
    for (size_t n = 1; n <= TransducerLevelCount + 1; ++n) {
        std::optional<float> value = n <= fields.size() ? TryCsvNumber(fields[n - 1]) : std::nullopt;
        if (!value)
            in.fail(std::string("the ") + RowFieldNames[n - 1] + " (field " + std::to_string(n) +
                    ") is not a number");
        values[n - 1] = *value;
    }
    cdnstyle row;
    row.frequencyMHz = values[0];
    // Field 1 is the frequency, so the outputs sit one place higher in values: values[1], the
    // output at 3 V, becomes outputVolts[0].
    for (size_t j = 0; j < TransducerLevelCount; ++j) row.outputVolts[j] = values[j + 1];
    return row;
}

}  // namespace

std::string CsvText(std::string_view line, int n)
{
    const std::vector<std::string> fields = SplitCsvLine(line);
    // For "a,b,c", n = 2 gives "b". Zero has to stop here, because 0 - 1 would wrap to a huge
    // index below.
    if (n < 1 || static_cast<size_t>(n) > fields.size()) return {};
    return fields[static_cast<size_t>(n) - 1];
}

CdnIdentity ReadCdnIdentity(const std::filesystem::path& file)
{
    LineReader in = LineReader::Open(file, textfile::CdnDataFile);
    return ReadCdnIdentity(in);
}

CdnIdentity ReadCdnIdentity(LineReader& in)
{
    for (int line = 1; line < CdnNameLine; ++line) in.next();
    CdnIdentity identity;
    identity.name = IdentityField(in);
    identity.serial = IdentityField(in);
    return identity;
}

CdnCharacteristicRead ReadCdnCharacteristic(const std::filesystem::path& file,
                                            TransducerCharacteristic& characteristic)
{
    // Emptied before the file is opened, so a failure to open it also leaves no old rows behind.
    characteristic = TransducerCharacteristic{};
    try {
        LineReader in = LineReader::Open(file, textfile::CdnDataFile);
        return ReadCdnCharacteristic(in, characteristic);
    } catch (const FileReadFailure& failure) {
        CdnCharacteristicRead result;
        result.error = failure.error;
        return result;
    }
}

CdnCharacteristicRead ReadCdnCharacteristic(LineReader& in, TransducerCharacteristic& characteristic)
{
    characteristic = TransducerCharacteristic{};
    // Rows gather in this local copy and reach the caller only once the whole file has passed.
    TransducerCharacteristic read;
    CdnCharacteristicRead result;
    try {
        bool bareCarriageReturn = false;
        // next() must stay on the left of ||: on the right it would be skipped after the first
        // carriage return found, and header lines would then be parsed as rows.
        for (int line = 0; line < CdnHeaderLines; ++line)
            bareCarriageReturn = in.next().find('\r') != std::string::npos || bareCarriageReturn;
        while (!in.atEnd()) {
            const std::string line = in.next();
            if (IsBlankLine(line)) continue;
            // Tested after the blank check, so blank lines behind a full table do not count as
            // dropped rows, and before ParseRow, so a surplus row is not examined.
            if (read.rowCount == TransducerRowCapacity) {
                result.rowsDropped = true;
                break;
            }
            const cdnstyle row = ParseRow(in, line);
            if (read.rowCount > 0 &&
                !(row.frequencyMHz > read.rows[static_cast<size_t>(read.rowCount)].frequencyMHz))
                in.fail("the frequency " + ValueText(row.frequencyMHz) +
                        " MHz is not above the frequency of the row before");
            // The count goes up first, so the first row lands at index 1 and rows[rowCount] is the
            // latest one.
            read.rows[static_cast<size_t>(++read.rowCount)] = row;
        }
        if (read.rowCount == 0) {
            std::string problem = "it holds no characteristic rows (from line " +
                                  std::to_string(CdnHeaderLines + 1) +
                                  " on: the frequency and the outputs at 3, 5.4, 10 and 18 V)";
            if (bareCarriageReturn) problem += "; its lines end with a carriage return alone, not CR LF";
            throw FileReadFailure(FileError{FileError::Operation::Read, in.path(), problem});
        }
    } catch (const FileReadFailure& failure) {
        result.error = failure.error;
        return result;
    }
    characteristic = read;
    return result;
}

}  // namespace tv82
