/*
 * Sends laid-out report pages to a printer or into a PDF held in memory. For a printer, the
 * request lays out its pages for the printer's page size, the chosen page ranges pick some of
 * them, and the output format decides between one job per page and one document. The PDF export
 * takes no printer: it sets up an A4 writer, builds the document's pages for that size and returns
 * the bytes. On both paths the graph is rendered once and handed to PaintPage with each page.
 */
#include "reports/render/ReportOutput.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>

#include "display/render/DisplayImages.h"
#include "reports/render/PagePainter.h"
#include "storage/FileError.h"
#include "text/Windows1252.h"

namespace tv82::render {

namespace {

constexpr int PdfDotsPerInch = 600;

QString Unicode(const std::string& windows1252)
{
    return QString::fromStdString(Windows1252ToUtf8(windows1252));
}

// Without graph inputs the image is null, and PaintPage then leaves the graph area unpainted.
QImage GraphImage(const GraphInputs* graph)
{
    return graph != nullptr ? RenderGraph(*graph) : QImage();
}

std::string Quoted(const QString& name)
{
    return "\"" + name.toStdString() + "\"";
}

// For a PDF the useful name is the output file's, for a queue the printer's, so the output format
// selects the message.
PrintOutcome NothingPrinted(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return {false, FileError{FileError::Operation::Write, printer.outputFileName().toStdString(),
                                 "it could not be created"}
                           .text()};
    return {false, "The printer " + Quoted(printer.printerName()) +
                       " did not take the report; nothing was printed."};
}

// Every page a print job: the pages go to the queue one by one.
PrintOutcome PrintJobPerPage(QPrinter& printer, const std::vector<const PrintedPage*>& pages,
                             const QImage& graph)
{
    // Beginning and ending a painter inside the loop is what makes each page its own job. A
    // failure on the first page means nothing was printed. A later one still counts as printed but
    // carries a problem text: if the third of five pages fails, it names page 3 of 5. These
    // numbers count the chosen pages, not the pages of the whole report.
    for (size_t i = 0; i < pages.size(); ++i) {
        QPainter painter;
        bool taken = painter.begin(&printer);
        if (taken) {
            PaintPage(painter, *pages[i], graph);
            taken = painter.end();
        }
        if (taken) continue;
        if (i == 0) return NothingPrinted(printer);
        return {true, "The printer " + Quoted(printer.printerName()) + " did not take page " +
                          std::to_string(i + 1) + " of " + std::to_string(pages.size()) +
                          "; the pages before it were printed."};
    }
    return {true, {}};
}

PrintOutcome PrintOneDocument(QPrinter& printer, const std::vector<const PrintedPage*>& pages,
                              const QImage& graph)
{
    QPainter painter;
    if (!painter.begin(&printer)) return NothingPrinted(printer);
    for (size_t i = 0; i < pages.size(); ++i) {
        // begin() already opens the first page, so a new one is started only between pages;
        // otherwise the document would open with a blank sheet.
        if (i > 0) printer.newPage();
        PaintPage(painter, *pages[i], graph);
    }
    if (!painter.end()) return NothingPrinted(printer);
    return {true, {}};
}

}  // namespace

PrintOutcome PrintOnPrinter(QPrinter& printer, const PrintRequest& request)
{
    printer.setDocName(QString::fromStdString(request.name));
    printer.setCreator(QString::fromStdString(ReportCreator()));
    // The frame is computed from these two sizes, so a printer without a usable area is turned
    // away before any layout.
    if (printer.width() <= 0 || printer.height() <= 0)
        return {false, "The printer " + Quoted(printer.printerName()) +
                           " has no printable page; nothing was printed."};

    // The list of chosen pages below points into this vector, so it must stay alive and unchanged
    // until printing is done.
    const std::vector<PrintedPage> laidOut =
        request.pages(ComputePageFrame(printer.width(), printer.height()));
    const QPageRanges ranges = printer.pageRanges();
    std::vector<const PrintedPage*> pages;
    // Page ranges count from 1 and the index from 0: the range 2-3 picks indexes 1 and 2. An empty
    // set of ranges means the whole report.
    for (size_t i = 0; i < laidOut.size(); ++i)
        if (ranges.isEmpty() || ranges.contains(static_cast<int>(i) + 1)) pages.push_back(&laidOut[i]);
    if (pages.empty())
        return {false, "The report has " + std::to_string(laidOut.size()) +
                           (laidOut.size() == 1 ? " page" : " pages") +
                           ", none of them among the pages chosen; nothing was printed."};

    const QImage graph = GraphImage(request.graph);
    return printer.outputFormat() == QPrinter::NativeFormat ? PrintJobPerPage(printer, pages, graph)
                                                            : PrintOneDocument(printer, pages, graph);
}

std::string RenderReportPdf(const ReportDocument& document)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the painter and then the writer before the buffer is read, so
        // the PDF is finished by the time its bytes are returned.
        QPdfWriter writer(&bytes);
        // Resolution and layout are set before width() and height() are read for the frame. At 600
        // dots per inch and without margins, A4's 210 mm come to about 4960 pixels across.
        writer.setResolution(PdfDotsPerInch);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(Unicode(ReportTitle(document.tabular.title)));
        writer.setCreator(QString::fromStdString(ReportCreator()));

        QPainter painter;
        if (!painter.begin(&writer)) return {};
        const std::vector<PrintedPage> pages =
            BuildReportPages(ComputePageFrame(writer.width(), writer.height()), document);
        const QImage graph = RenderGraph(document.graph);
        for (size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) writer.newPage();
            PaintPage(painter, pages[i], graph);
        }
        if (!painter.end()) return {};
    }
    return bytes.data().toStdString();
}

}  // namespace tv82::render
