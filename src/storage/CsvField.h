// The comma-field reader shared by the calibration file, the enhanced CDN data files
// and the pre-scan files: field n of a comma-separated line.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tv82 {

// Longest line the reader takes, counted with the comma it appends.
inline constexpr std::size_t CsvLineLimit = 255;

// Thrown for a line longer than CsvLineLimit; the caller's file read ends there.
class CsvLineTooLong : public std::range_error {
public:
    CsvLineTooLong();
};

// The fields of a line as text: a comma is appended, leading blanks are removed when
// the line starts with a blank and is then longer than five characters, and the text
// between commas is returned as it stands. Throws CsvLineTooLong.
std::vector<std::string> SplitCsvLine(std::string_view line);

// A field's text as a number: leading blanks, then the decimal grammar of ParseDecimal.
// nullopt for anything else, and for a value beyond the single-precision range.
std::optional<float> TryCsvNumber(std::string_view field);

// As TryCsvNumber, with 0 for a field that does not convert.
float CsvNumber(std::string_view field);

// Field n (from 1) of the line as a single-precision real; 0 when the field does not
// convert or the line has fewer than n fields. Throws CsvLineTooLong.
float CsvField(std::string_view line, int n);

}  // namespace tv82
