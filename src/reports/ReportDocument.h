// The whole report as one document, as a PDF holds it: the tabular report's pages, the
// first of them saying how the run ended when that is known, then the plot page. The
// drawing of a PDF is the program's (render layer); the core hands it the document.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "display/GraphPicture.h"
#include "records/ResultsFileState.h"
#include "records/RunRecords.h"
#include "records/TestSetup.h"
#include "reports/PageFrame.h"
#include "reports/PlotPage.h"
#include "reports/PrintedPage.h"
#include "reports/TabularReport.h"

namespace tv82 {

namespace report {
inline constexpr const char* RunEndPrefix = "END OF RUN : ";
inline constexpr const char* DocumentTitle = "TALV-8-2 Test Report";
}  // namespace report

// The records a report is made from, owned elsewhere.
struct ReportRecords {
    const ResultTable& sweepResults;
    const TargetLine& targetline;
    const TestSetup& setup;
    const std::string& title;
    const std::string& clockText;
    const ResultNotes& notes;
    // sweepResults holds a Single Frequency run's records (each with its own set level).
    bool singleFrequencyRecords = false;
};

struct ReportDocument {
    TabularReportInputs tabular;
    PlotPageInputs plot;
    GraphInputs graph;
    std::string runEnd;  // how the run ended (the end message); empty when not shown
};

// The document of the records and the graph as they stand.
ReportDocument MakeReportDocument(const ReportRecords& records, const GraphInputs& graph,
                                  std::string runEnd = {});

// The tabular report's pages, then the plot page.
std::vector<PrintedPage> BuildReportPages(const PageFrame& frame, const ReportDocument& document);

// The document's title for its metadata: "TALV-8-2 Test Report", then " - " and the
// test title when there is one (Windows-1252, as the title is kept).
std::string ReportTitle(const std::string& title);
// The program that made the document: "tv82" and the software version.
std::string ReportCreator();

// Draws the document as a PDF: its bytes, or empty when none could be made.
using ReportPdfRenderer = std::function<std::string(const ReportDocument& document)>;

}  // namespace tv82
