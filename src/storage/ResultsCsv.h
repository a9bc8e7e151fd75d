// The results as CSV for spreadsheets and scripts: the columns of the results file
// (frequency, level, EUT, then the maximum and minimum of each channel A..D), a header
// row, one row per recorded point. Numbers are written with "." whatever the locale,
// as the shortest text that reads back to the value held, so nothing is rounded away.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "records/EutChannels.h"
#include "records/RunRecords.h"
#include "storage/FileError.h"

namespace tv82 {

// The file is UTF-8, whatever the program keeps its texts in, and begins with the
// byte-order mark: a spreadsheet takes the file as UTF-8 by it (without it, Excel reads
// the local 8-bit set), and Python's csv module reads it with encoding="utf-8-sig".
inline constexpr const char* Utf8ByteOrderMark = "\xEF\xBB\xBF";

// "Frequency (MHz),Level (V),EUT,<A> max (V),<A> min (V),...,<D> min (V)" in UTF-8; a
// channel name that holds a comma, a quote or a line end is quoted as CSV quotes fields.
std::string ResultsCsvHeader(const EutChannels& ansettings);

std::string ResultsCsvRow(const ResultRecord& record);

// The header, then rows 1..pointCount of results; the last of them is left out when it
// was never recorded (frequency 0: the run ended while that point was settling).
std::vector<std::string> ResultsCsvLines(const EutChannels& ansettings, const ResultTable& results,
                                         int pointCount);

// The byte-order mark and the lines with CR LF ends, replacing the file in one step.
std::optional<FileError> WriteResultsCsv(const std::filesystem::path& file, const EutChannels& ansettings,
                                         const ResultTable& results, int pointCount);

}  // namespace tv82
