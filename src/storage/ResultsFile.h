// The results file: a header, the setup block, the note lines, "finish", a column
// header and one row per recorded test point, as pure functions over the records.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "records/EutChannels.h"
#include "records/ResultsFileState.h"
#include "records/RunRecords.h"
#include "records/TestSetup.h"

namespace tv82 {

namespace resultsfile {
inline constexpr const char* VersionCaption = "Software Version";
inline constexpr const char* DateCaption = "Date & Time ";
inline constexpr const char* TitleCaption = "Title";
inline constexpr const char* ProcedureCaption = "Procedure Name";
inline constexpr const char* Finish = "finish";
// Longest row ResultsFieldValue splits.
inline constexpr std::size_t LongestRow = 254;
}  // namespace resultsfile

// Everything a results file holds apart from the setup block and the rows.
struct ResultsFileHeader {
    std::string clockText;
    std::string title;
    std::string procedurename;
    ResultNotes resultnotes;
};

// The lines of a results file holding rows 1..pointCount of results.
std::vector<std::string> ResultsFileLines(const ResultsFileHeader& header, const TestSetup& setup,
                                          const EutChannels& ansettings, const ResultTable& results,
                                          int pointCount);

// How many rows a results file of the results holds: records 1..currentPoint (at most
// 2000), less those at the end that were never recorded — a run can end on a point
// before it is measured, and before any run no point is.
int RecordedRows(const ResultTable& results, int currentPoint);

// "FREQUENCY   , LEVEL, EUT,A,,B,,C,,D" for channels named A..D.
std::string ResultsColumnHeader(const EutChannels& ansettings);

// frequency 8:2, level 6:2, EUT in 4, then max 7:3 and min 7:3 of A..D, each followed by ",".
std::string ResultRowText(const ResultRecord& record);

// Field n (from 1) of a results row as a number: "," and ";" both separate fields,
// leading blanks of the row and of the field are allowed; 0 when the field does not
// convert or the row has fewer fields. Throws std::range_error for a row longer than
// resultsfile::LongestRow.
double ResultsFieldValue(std::string_view row, int n);

// The record a row stands for. Throws std::range_error, saying why, for a row too long
// to split, an EUT value outside 0..65535 or a value single precision cannot hold.
ResultRecord ParseResultRow(std::string_view row);

}  // namespace tv82
