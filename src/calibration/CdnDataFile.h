// The enhanced CDN data file: line 2 names the CDN (field 2), line 3 gives its serial
// number (field 2), lines 4 to 7 are free text, and from line 8 on each line is one row
// of the transducer characteristic: frequency in MHz, then the feedback output in volts
// at 3, 5.4, 10 and 18 V.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "records/TransducerCharacteristic.h"
#include "storage/FileError.h"
#include "storage/LineReader.h"

namespace tv82 {

inline constexpr int CdnNameLine = 2;
inline constexpr int CdnSerialLine = 3;
inline constexpr int CdnHeaderLines = 7;

// Field n (from 1) of a comma-separated line as text, exactly as it stands between
// the commas; empty when the line has fewer fields. Throws CsvLineTooLong.
std::string CsvText(std::string_view line, int n);

struct CdnIdentity {
    std::string name;
    std::string serial;
};

// The name and serial number a data file gives. Throws FileReadFailure.
CdnIdentity ReadCdnIdentity(const std::filesystem::path& file);
// The same on the file's lines.
CdnIdentity ReadCdnIdentity(LineReader& in);

struct CdnCharacteristicRead {
    bool rowsDropped = false;        // more rows than the table holds: the first ones were taken
    std::optional<FileError> error;  // the file was not taken, saying why
};

// Empties the characteristic, then fills it from the file's rows; blank lines are
// skipped. The file is taken whole or not at all: a row that is not five numbers, a
// frequency that does not rise above the row before, a line too long, and a file with
// no rows at all are refused (error, naming the line), and leave it empty.
CdnCharacteristicRead ReadCdnCharacteristic(const std::filesystem::path& file,
                                            TransducerCharacteristic& characteristic);
// The same on the file's lines.
CdnCharacteristicRead ReadCdnCharacteristic(LineReader& in, TransducerCharacteristic& characteristic);

}  // namespace tv82
