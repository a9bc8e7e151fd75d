// The tabular report: one row per recorded point of the sweep results (point number,
// frequency, recorded level, target level, EUT status) under the frame and the column
// headings, over as many pages as the rows need.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "records/RunRecords.h"
#include "records/TestSetup.h"
#include "reports/PageFrame.h"
#include "reports/PrintedPage.h"

namespace tv82 {

namespace tabular {
inline constexpr const char* ColumnHeading =
    "  Result     Frequency                  Level                Target        UUT";
inline constexpr const char* UnitHeading =
    "  No.           MHz                        Volts                   Volts           Status";
inline constexpr const char* Passed = "   OK   ";
inline constexpr const char* Faulted = "   FAULT";
}  // namespace tabular

// What the report prints; read while the pages are built, never kept.
struct TabularReportInputs {
    const ResultTable& results;               // the sweep results, from record 1
    std::span<const CustomPoint> targetline;  // the target levels (entries 1..30 searched)
    const std::string& title;
    const std::string& clockText;
    // The results are a Single Frequency run's records: each row's target is the level
    // its point was set to, not the target line's at its frequency.
    bool singleFrequencyRecords = false;
};

// One row: the point number (left-aligned in 4), the frequency with 3 decimals and a
// blank (right-aligned in 10), the recorded level (in 10) and the target (in 12) with
// 2 decimals, then "   OK   " or "   FAULT".
std::string TabularRowText(int pointNumber, const ResultRecord& record, double targetVolts);

// The pages: rows from record 1 up to the first record without a frequency (at least
// one row, at most record 2000); a page takes rows while their tops lie at most 900
// units down.
std::vector<PrintedPage> BuildTabularReport(const PageFrame& frame, const TabularReportInputs& inputs);

}  // namespace tv82
