#include "calibration/CdnDataFile.h"

#include <vector>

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
    std::string line = in.next();
    try {
        return CsvText(line, 2);
    } catch (const CsvLineTooLong&) {
        in.fail(TooLong());
    }
}

cdnstyle ParseRow(std::string_view line)
{
    const std::vector<std::string> fields = SplitCsvLine(line);
    auto field = [&](size_t n) { return n <= fields.size() ? CsvNumber(fields[n - 1]) : 0.0f; };
    cdnstyle row;
    row.frequencyMHz = field(1);
    for (size_t j = 0; j < TransducerLevelCount; ++j) row.outputVolts[j] = field(j + 2);
    return row;
}

}  // namespace

std::string CsvText(std::string_view line, int n)
{
    const std::vector<std::string> fields = SplitCsvLine(line);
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
    CdnCharacteristicRead result;
    try {
        for (int line = 0; line < CdnHeaderLines; ++line) in.next();
        do {
            if (characteristic.rowCount == TransducerRowCapacity) {
                result.rowsDropped = true;
                break;
            }
            const std::string line = in.next();
            try {
                characteristic.rows[static_cast<size_t>(characteristic.rowCount) + 1] = ParseRow(line);
            } catch (const CsvLineTooLong&) {
                in.fail(TooLong());
            }
            ++characteristic.rowCount;
        } while (!in.atEnd());
    } catch (const FileReadFailure& failure) {
        result.error = failure.error;
    }
    return result;
}

}  // namespace tv82
