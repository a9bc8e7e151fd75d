/*
 * Splits a comma-separated line into text fields and converts a field to a number on request;
 * quotes count as ordinary characters.
 */
#include "storage/CsvField.h"

#include <optional>

#include "text/NumberText.h"

namespace tv82 {

CsvLineTooLong::CsvLineTooLong()
    : std::range_error("line longer than " + std::to_string(CsvLineLimit) + " characters")
{
}

std::vector<std::string> SplitCsvLine(std::string_view line)
{
    std::string text(line);
    // The added comma closes the last field: "1,2" gives two fields, "1,2," gives three with the
    // last one empty, and an empty line gives one empty field.
    text += ',';
    if (!text.empty() && text.front() == ' ' && text.size() > 5) text.erase(0, text.find_first_not_of(' '));
    // Leading blanks may be gone by now and the comma counts, so 254 characters of the line itself
    // still pass.
    if (text.size() > CsvLineLimit) throw CsvLineTooLong();

    std::vector<std::string> fields;
    std::string field;
    for (char c : text) {
        if (c == ',') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    return fields;
}

std::optional<float> TryCsvNumber(std::string_view field)
{
    size_t start = field.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    std::optional<double> value = ParseDecimal(field.substr(start));
    if (!value) return std::nullopt;
    return ToSingle(*value);
}

float CsvNumber(std::string_view field)
{
    return TryCsvNumber(field).value_or(0.0f);
}

float CsvField(std::string_view line, int n)
{
    std::vector<std::string> fields = SplitCsvLine(line);
    if (n < 1 || static_cast<size_t>(n) > fields.size()) return 0;
    return CsvNumber(fields[static_cast<size_t>(n) - 1]);
}

}  // namespace tv82
