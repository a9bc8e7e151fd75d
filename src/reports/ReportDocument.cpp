/*
 * Gathers the records into one document and turns that document into pages, tabular report first
 * and plot page last. The plot inputs refer to the records and do not copy them, so the records
 * must outlive the document.
 */
#include "reports/ReportDocument.h"

#include <utility>

#include "records/SoftwareVersion.h"

namespace tv82 {

ReportDocument MakeReportDocument(const ReportRecords& records, const GraphInputs& graph, std::string runEnd)
{
    return ReportDocument{
        TabularReportInputs{records.sweepResults, records.targetline, records.title, records.clockText,
                            records.singleFrequencyRecords},
        PlotPageInputs{records.setup, records.title, records.clockText, records.notes},
        graph,
        std::move(runEnd),
    };
}

std::vector<PrintedPage> BuildReportPages(const PageFrame& frame, const ReportDocument& document)
{
    std::vector<PrintedPage> pages = BuildTabularReport(frame, document.tabular);
    if (!document.runEnd.empty()) {
        // Above the heading, in the heading's face.
        const PageFont font = PageFont::Cell(Typeface::TimesNewRoman, frame.down(15));
        // front() needs the tabular report to have given at least one page. The line starts 25
        // units above the heading, and its 15-unit cell ends 10 units short of it.
        pages.front().texts.push_back(
            {frame.X, frame.T - frame.down(55), report::RunEndPrefix + document.runEnd, font});
    }
    pages.push_back(BuildPlotPage(frame, document.plot));
    return pages;
}

std::string ReportTitle(const std::string& title)
{
    return title.empty() ? report::DocumentTitle : std::string(report::DocumentTitle) + " - " + title;
}

std::string ReportCreator()
{
    return std::string("tv82 ") + SoftwareVersion;
}

}  // namespace tv82
