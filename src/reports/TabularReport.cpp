/*
 * Builds the pages of the results table as lists of rules and positioned texts; nothing is painted
 * here. An outer loop opens a page and puts the frame and headings on it, and an inner loop adds
 * rows until the page is full or the records run out. Both loops share one record counter, so a
 * new page carries on at the row where the last one stopped.
 */
#include "reports/TabularReport.h"

#include "reports/FrameTexts.h"
#include "run/Levelling.h"
#include "text/FixedPointText.h"

namespace tv82 {

namespace {

constexpr double RowHeightUnits = 15;
constexpr double LastRowTopUnits = 900;

// Text already as wide as the column is returned whole, never cut, so an oversized value pushes
// the columns after it to the right.
std::string PaddedLeft(std::string text, size_t width)
{
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string PaddedRight(std::string text, size_t width)
{
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// The report ends at the first record without a frequency, and after the last record.
bool MoreRows(const ResultTable& results, int next)
{
    // The capacity test comes first, so the record past the last one is never read.
    return next <= ResultCapacity && results[next].frequencyMHz != 0;
}

}  // namespace

std::string TabularRowText(int pointNumber, const ResultRecord& record, double targetVolts)
{
    // The fixed widths 4 + 10 + 10 + 12 put the status at character 37 of each row. The columns
    // line up because the rows are set in Courier New, where every character is equally wide.
    return PaddedRight(std::to_string(pointNumber), 4) +
           PaddedLeft(FrequencyFixed3(record.frequencyMHz) + " ", 10) +
           PaddedLeft(FixedPointText(record.recordedLevelVolts, 4, 2), 10) +
           PaddedLeft(FixedPointText(targetVolts, 8, 2), 12) +
           (record.eutFault == 0 ? tabular::Passed : tabular::Faulted);
}

std::vector<PrintedPage> BuildTabularReport(const PageFrame& frame, const TabularReportInputs& inputs)
{
    const PageFont heading = PageFont::Cell(Typeface::TimesNewRoman, frame.down(RowHeightUnits));
    const PageFont rows = PageFont::Cell(Typeface::CourierNew, frame.down(RowHeightUnits));
    // Kept as an unrounded double and measured from the page's zero, not from frame.T, just as y
    // is when the two are compared.
    const double lastRowTop = LastRowTopUnits * static_cast<double>(frame.sy);
    std::vector<PrintedPage> pages;
    int n = 1;
    do {
        // This reference holds until the next emplace_back, so it must not be used beyond this
        // pass of the loop.
        PrintedPage& page = pages.emplace_back();
        const int ruleY = frame.T - frame.down(5);
        page.rules.push_back({frame.L, frame.L + frame.across(600), ruleY});
        AddHeading(page, frame, heading);
        int y = frame.T;
        AddTitleLine(page, frame, y, inputs.title, inputs.clockText, heading);
        y += frame.down(25);
        page.texts.push_back({frame.X, y, tabular::ColumnHeading, heading});
        y += frame.down(15);
        page.texts.push_back({frame.X, y, tabular::UnitHeading, heading});
        y += frame.down(15);
        // At least one row a page; a row whose top lies exactly 900 units down stays.
        do {
            const ResultRecord& record = inputs.results[n];
            // Single-frequency records carry their own set level; for other results the target is
            // looked up on the target line at the record's frequency.
            const double target = inputs.singleFrequencyRecords
                                      ? static_cast<double>(record.setLevelVolts)
                                      : TargetLevelOn(inputs.targetline, record.frequencyMHz);
            page.texts.push_back({frame.X, y, TabularRowText(n, record, target), rows});
            ++n;
            y += frame.down(RowHeightUnits);
        } while (!(static_cast<double>(y) > lastRowTop) && MoreRows(inputs.results, n));
    } while (MoreRows(inputs.results, n));
    return pages;
}

}  // namespace tv82
