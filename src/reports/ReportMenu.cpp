/*
 * Carries out the report commands. Each click first gives up if a run is in progress; the printing
 * and export ones then build a fresh document from the records and the graph, so the output shows
 * them as they stand at that moment. Problems come back as values and reach the operator as
 * warnings.
 */
#include "reports/ReportMenu.h"

#include <optional>
#include <string>
#include <utility>

#include "storage/TextFile.h"

namespace tv82 {

ReportMenu::ReportMenu(const ReportRecords& records, const std::string& resultsFolder,
                       std::function<GraphInputs()> graph, std::function<bool()> runInProgress,
                       const ReportPorts& ports)
    : records_(records),
      resultsFolder_(resultsFolder),
      graph_(std::move(graph)),
      runInProgress_(std::move(runInProgress)),
      ports_(ports)
{
}

void ReportMenu::Tell(const PrintOutcome& outcome)
{
    // An empty problem text means there is nothing to report.
    if (!outcome.problem.empty()) ports_.operatorBox.warning(outcome.problem);
}

void ReportMenu::Plot1Click()
{
    if (runInProgress_()) return;
    const ReportDocument document = MakeReportDocument(records_, graph_());
    // The layout function and the graph pointer both refer to the local document, so they are
    // valid only until this method returns.
    PrintRequest request{reportmenu::PlotJob,
                         [&document](const PageFrame& frame) {
                             return std::vector<PrintedPage>{BuildPlotPage(frame, document.plot)};
                         },
                         &document.graph};
    Tell(ports_.printing.printReport(request));
}

void ReportMenu::Results1Click()
{
    if (runInProgress_()) return;
    const ReportDocument document = MakeReportDocument(records_, graph_());
    // The tabular pages are laid out without a graph, hence the null pointer.
    PrintRequest request{
        reportmenu::TabularJob,
        [&document](const PageFrame& frame) { return BuildTabularReport(frame, document.tabular); }, nullptr};
    Tell(ports_.printing.printReport(request));
}

void ReportMenu::PrinterSetup1Click()
{
    if (runInProgress_()) return;
    ports_.printing.setUpPrinter();
}

void ReportMenu::Screendump1Click()
{
    if (runInProgress_()) return;
    Tell(ports_.windowPrinting.printWindow(reportmenu::MainWindow, WindowPrinting::Size::FitPage));
}

void ReportMenu::ExportPDF1Click()
{
    // Without a renderer the command stops here, before the operator is asked for a file name.
    if (runInProgress_() || !renderPdf) return;
    FileDialogRequest dialog;
    dialog.title = reportmenu::ExportPdfTitle;
    dialog.filter = reportmenu::ExportPdfFilter;
    dialog.defaultExtension = reportmenu::PdfExtension;
    dialog.initialFolder = resultsFolder_;
    dialog.askBeforeOverwriting = true;
    std::optional<std::string> path = ports_.chooser.saveFile(dialog);
    // No path means no file was chosen, so nothing is drawn or written.
    if (!path) return;
    // No end message is passed, so the first page has no end-of-run line.
    const std::string pdf = renderPdf(MakeReportDocument(records_, graph_()));
    // Tested before writing, so a failed drawing never replaces an existing file with an empty
    // one.
    if (pdf.empty()) {
        ports_.operatorBox.warning(reportmenu::NoPdf);
        return;
    }
    if (std::optional<FileError> error = WriteFileAtomically(*path, pdf))
        ports_.operatorBox.warning(error->text());
}

}  // namespace tv82
