// The report commands of the File menu: the printed plot and tabular report, the
// printer's page setup, the screendump and the export of the whole report as a PDF.
// Each opens a modal dialog, which would hold a run in progress with the output on:
// none of them does anything while a run is in progress.
#pragma once

#include <functional>

#include "display/GraphPicture.h"
#include "ports/FileChooser.h"
#include "ports/Operator.h"
#include "ports/WindowPrinting.h"
#include "reports/ReportDocument.h"
#include "reports/ReportPrinting.h"

namespace tv82 {

namespace reportmenu {
inline constexpr const char* ExportPdfTitle = "Export Report as PDF";
inline constexpr const char* ExportPdfFilter = "PDF Files|*.pdf";
inline constexpr const char* PdfExtension = "pdf";
inline constexpr const char* TabularJob = "TALV-8-2 Tabular Report";
inline constexpr const char* PlotJob = "TALV-8-2 Plot";
inline constexpr const char* MainWindow = "TV82Screen";
inline constexpr const char* NoPdf = "The report could not be drawn as a PDF.";
}  // namespace reportmenu

struct ReportPorts {
    ReportPrinting& printing;
    WindowPrinting& windowPrinting;
    FileChooser& chooser;
    Operator& operatorBox;
};

class ReportMenu {
public:
    // `graph` gives the results graph as the report panel shows it; `resultsFolder` is
    // where the export's dialog opens.
    ReportMenu(const ReportRecords& records, const std::string& resultsFolder,
               std::function<GraphInputs()> graph, std::function<bool()> runInProgress,
               const ReportPorts& ports);

    void Plot1Click();          // File > Print > Plot...
    void Results1Click();       // File > Print > Tabular...
    void PrinterSetup1Click();  // File > Printer Setup...
    void Screendump1Click();    // File > Screendump: the main window, landscape, fitted to the page
    void ExportPDF1Click();     // File > Export PDF...: the tabular report and the plot page

    // Draws the export's PDF; unset, the export does nothing.
    ReportPdfRenderer renderPdf;

private:
    void Tell(const PrintOutcome& outcome);

    ReportRecords records_;
    const std::string& resultsFolder_;
    std::function<GraphInputs()> graph_;
    std::function<bool()> runInProgress_;
    ReportPorts ports_;
};

}  // namespace tv82
