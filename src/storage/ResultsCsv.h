// The results as CSV for spreadsheets and scripts: the columns of the results file
// (frequency, level, EUT, then the maximum and minimum of each channel A..D), a header
// row, one row per recorded point. Numbers are written with "." whatever the locale,
// as the shortest text that reads back to the value held, so nothing is rounded away.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "run/EutChannels.h"
#include "run/RunRecords.h"
#include "storage/FileError.h"

namespace tv82 {

// "Frequency (MHz),Level (V),EUT,<A> max (V),<A> min (V),...,<D> min (V)"; a channel
// name that holds a comma, a quote or a line end is quoted as CSV quotes fields.
std::string ResultsCsvHeader(const EutChannels& ansettings);

std::string ResultsCsvRow(const ResultRecord& record);

// The header, then rows 1..pointCount of results; the last of them is left out when it
// was never recorded (frequency 0: the run ended while that point was settling).
std::vector<std::string> ResultsCsvLines(const EutChannels& ansettings, const ResultTable& results,
                                         int pointCount);

// The lines with CR LF ends, replacing the file in one step.
std::optional<FileError> WriteResultsCsv(const std::filesystem::path& file, const EutChannels& ansettings,
                                         const ResultTable& results, int pointCount);

}  // namespace tv82
