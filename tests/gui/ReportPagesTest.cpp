// The printed pages as painted: the fonts the pages ask for by name and the cell
// heights they get, the graph stretched pixel for pixel into its area, the rule and
// the texts in their places; the report's PDF with its metadata and its text; the graph
// kept in a PDF pixel for pixel; and the program's printer printing a report of several
// pages into one PDF file.
#include <QDir>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "core/display/GraphFixture.h"
#include "display/render/DisplayImages.h"
#include "display/render/PicturePainter.h"
#include "reports/ReportDocument.h"
#include "reports/render/PagePainter.h"
#include "reports/render/ReportOutput.h"

using namespace tv82;
using namespace tv82::test;

namespace {

// What a poppler tool prints for a PDF file.
QString PdfTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // A tool that does not start, runs past 30 seconds or exits with an error gives this text in
    // place of its output. The callers' comparisons then fail and, where they print the text, name
    // the tool.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("(%1 failed)").arg(tool);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The images a PDF file holds, as pdfimages (poppler-utils) takes them out: decoded
// pixel for pixel, with how each is stored (the listing's lines, whose ninth column is
// the encoding: "image" for flate, "jpeg" for JPEG).
struct PdfImages {
    QList<QImage> images;
    QStringList listing;
};

PdfImages ImagesOf(const QString& pdf)
{
    PdfImages found;
    QTemporaryDir out;
    const QString listing = PdfTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    // Keeps the lines that describe an image and drops the headings. simplified() reduces the
    // column padding to single blanks, so a caller can split a line at each blank and pick a
    // column by its index.
    for (const QString& line : listing.split(QLatin1Char('\n')))
        if (line.contains(QStringLiteral(" image "))) found.listing.push_back(line.simplified());
    PdfTool(QStringLiteral("pdfimages"),
            {QStringLiteral("-png"), pdf, out.filePath(QStringLiteral("image"))});
    // The tool numbers its files with leading zeros, so sorting by name gives the order in which
    // the images were taken out.
    QStringList files = QDir(out.path()).entryList({QStringLiteral("image-*.png")}, QDir::Files, QDir::Name);
    // Each QImage is loaded here, before the temporary folder is removed at the end of the
    // function.
    for (const QString& file : files) found.images.push_back(QImage(out.filePath(file)));
    return found;
}

// The pixels where two images differ (all of them when their sizes do).
qint64 DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return qint64{a.width()} * a.height();
    // Both sides are brought to the same format without alpha, so a different storage depth or
    // alpha channel does not count as a difference, only the colour seen.
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    qint64 count = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x) count += left.pixel(x, y) != right.pixel(x, y) ? 1 : 0;
    return count;
}

// A report of `points` results on a graph fixture's records.
struct ReportBench {
    explicit ReportBench(int points)
    {
        // Records are numbered from 1 and the frequency is 0.15 times the number: 0.300 for point
        // 2 and 9.000 for point 60, the values looked for in the report's rows.
        for (int n = 1; n <= points; ++n) graph.Record(n, 0.15f * static_cast<float>(n), 10.0f);
        // Point 2 is the one record with a fault, so its row reads FAULT and the others OK.
        graph.sweep[2].eutFault = 1;
        // The number of the last record, which tells the report how many results there are.
        graph.currentPoint = static_cast<uint16_t>(points);
        graph.setup.startfreq = 0.15f;
        graph.setup.endfreq = 80.0f;
        graph.setup.stepsize = 1.0f;
        graph.setup.stddwelltime = 3;
        graph.setup.setpoint = 10.0f;
        // Two points at the same level give a flat line. It runs from 0.1 to 250 and so covers the
        // sweep's 0.15 to 80.
        targetline[1] = {0.1f, 10.0f};
        targetline[2] = {250.0f, 10.0f};
        notes[0] = "Cable 3 on CDN M3";
    }
    ReportDocument Document(std::string runEnd = {}) const
    {
        // Gathers the bench's records and the graph's inputs into one document. The run end text
        // is optional; when given, it appears in the report after END OF RUN.
        return MakeReportDocument(ReportRecords{graph.sweep, targetline, graph.setup, title, clock, notes},
                                  graph.Inputs(), std::move(runEnd));
    }

    GraphFixture graph;
    TargetLine targetline{};
    std::string title = "Caf\xe9 EUT";  // Windows-1252
    std::string clock = "5 March 2014 09:07";
    ResultNotes notes{};
};

}  // namespace

// These tests compare painted pixels and the output of the poppler tools, so they need pdfinfo,
// pdftotext and pdfimages on the path and the Liberation fonts installed.
class ReportPagesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theFacesAskedForByNameAreTheirMetricTwins()
    {
        // Serves as the paint device against which the fonts are resolved; a size in points
        // becomes pixels through the device's resolution.
        QImage device(10, 10, QImage::Format_RGB32);
        const QFont times = render::PageQFont(PageFont::Points(Typeface::TimesNewRoman, 10), device);
        const QFont courier = render::PageQFont(PageFont::Points(Typeface::CourierNew, 10), device);
        // QFontInfo reports the font actually matched, whereas QFont::family would just repeat the
        // name asked for.
        QCOMPARE(QFontInfo(times).family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(QFontInfo(courier).family(), QStringLiteral("Liberation Mono"));

        // A font sized by its cell gets that cell, ascent plus descent.
        for (int cell : {19, 38, 151}) {
            for (Typeface face : {Typeface::TimesNewRoman, Typeface::CourierNew}) {
                const QFont font = render::PageQFont(PageFont::Cell(face, cell), device);
                // One pixel of tolerance, since a font's height does not hit every whole cell size
                // exactly.
                QVERIFY2(
                    qAbs(QFontMetricsF(font, &device).height() - cell) <= 1.0,
                    qPrintable(
                        QStringLiteral("cell %1: %2").arg(cell).arg(QFontMetricsF(font, &device).height())));
            }
        }
    }

    void thePageIsPaintedWhereItsRecordsSay()
    {
        GraphFixture fixture;
        const QImage graph = render::RenderGraph(fixture.Inputs());
        PrintedPage page;
        // A rule from x = 10 up to but not including 90, on row 5.
        page.rules.push_back({10, 90, 5});
        page.graph = PageArea{10, 10, 424, 175};  // half the graph's size: every other pixel
        page.texts.push_back({20, 200, "CORVANE", PageFont::Cell(Typeface::TimesNewRoman, 30)});

        QImage image(500, 260, QImage::Format_RGB32);
        // A new QImage has undefined contents, and the checks outside the painted areas rely on
        // white.
        image.fill(Qt::white);
        QPainter painter(&image);
        render::PaintPage(painter, page, graph);
        // Painting must be finished before the pixels are read.
        painter.end();

        for (int x = 10; x < 90; ++x) QCOMPARE(image.pixel(x, 5), qRgb(0, 0, 0));
        // The row above the rule stays white, so the rule is one pixel thick on that side.
        QCOMPARE(image.pixel(10, 4), qRgb(255, 255, 255));
        // The graph's corners and its white plot area, unsmoothed; nothing beyond the area.
        QCOMPARE(image.pixel(10, 10), graph.pixel(0, 0));
        // At half size, offset (16, 50) in the area shows source pixel (32, 100). An exact match
        // means that no neighbouring pixels were blended in.
        QCOMPARE(image.pixel(10 + 16, 10 + 50), graph.pixel(32, 100));
        QCOMPARE(image.pixel(10 + 200, 10 + 80), qRgb(255, 255, 255));
        // Offset 423 is the area's last column and shows source column 846, as 423 * 2 = 846. The
        // next check, at offset 424, is the first column outside and must be white.
        QCOMPARE(image.pixel(10 + 423, 10 + 100), graph.pixel(846, 200));
        QCOMPARE(image.pixel(10 + 424, 10 + 100), qRgb(255, 255, 255));
        // Offset 175 is the first row below the area, which covers offsets 0 to 174.
        QCOMPARE(image.pixel(200, 10 + 175), qRgb(255, 255, 255));
        // The text lies in its cell, below its top and left edges.
        int inked = 0;
        // The scan starts below the graph, which ends at row 184, and is wider than the text's
        // cell. Ink left of x = 20 or outside rows 200 to 229, the cell of height 30, therefore
        // fails.
        for (int y = 190; y < 240; ++y)
            for (int x = 0; x < 200; ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    ++inked;
                    QVERIFY(x >= 20 && y >= 200 && y < 230);
                }
        // Without a minimum of dark pixels a page with no text at all would pass the loop above.
        QVERIFY(inked > 50);
    }

    void theReportPdfCarriesItsTitleCreatorAndTheRowsAsText()
    {
        ReportBench bench(60);
        const std::string pdf = render::RenderReportPdf(bench.Document("The Run has been Stopped by User. "));
        // Every PDF file begins with these five characters.
        QCOMPARE(QByteArray::fromStdString(pdf.substr(0, 5)), QByteArray("%PDF-"));
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("report.pdf"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(pdf.data(), static_cast<qint64>(pdf.size()));
        // Closing writes out what is still buffered, before another process opens the file.
        out.close();

        const QString info = PdfTool(QStringLiteral("pdfinfo"), {file});
        // The title is held as Windows-1252, where the last letter of the word is the single byte
        // E9. It has to arrive in the PDF as the Unicode letter, not as a stray byte.
        QVERIFY2(info.contains(
                     QRegularExpression(QStringLiteral("Title: +TALV-8-2 Test Report - Caf\u00e9 EUT\n"))),
                 qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Creator: +tv82 1.29 1st December 2014\n"))),
                 qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +3\n"))), qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));

        // The text extracted keeps the words of a line, not the blanks between them.
        const QString text =
            PdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        // Both sides are simplified, so runs of blanks count as one and the column widths are not
        // tested here. The three rows cover the first point, the faulty one and the last, whose
        // frequency is 60 * 0.15 = 9.000.
        for (const char* line :
             {"END OF RUN : The Run has been Stopped by User.", "TEST : Caf\u00e9 EUT",
              "1       0.150      10.00       10.00   OK", "2       0.300      10.00       10.00   FAULT",
              "60      9.000      10.00       10.00   OK", "Step Size       : 1.00 %", "Cable 3 on CDN M3"})
            QVERIFY2(text.simplified().contains(QString::fromUtf8(line).simplified()),
                     qPrintable(QStringLiteral("%1 in\n%2").arg(line, text)));
    }

    void theGraphInAPdfIsTheWindowsGraphPixelForPixel()
    {
        ReportBench bench(60);
        // Colours are stored with blue in the high byte and red in the low one. Using pure blue
        // and pure red means that exchanged channels on the way into the PDF would show up as
        // differing pixels.
        bench.graph.settings.gridcolor = 0xFF0000;      // blue
        bench.graph.settings.setpointcolor = 0x0000FF;  // red
        bench.graph.toggles.setPoint = true;
        const ReportDocument document = bench.Document();
        // The reference picture comes from the same graph inputs that both PDF files are made
        // from.
        const QImage window = render::RenderGraph(document.graph);
        QTemporaryDir folder;

        // The exported report (and the runner's --report).
        const QString exported = folder.filePath(QStringLiteral("report.pdf"));
        const std::string pdf = render::RenderReportPdf(document);
        QFile out(exported);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(pdf.data(), static_cast<qint64>(pdf.size()));
        out.close();

        // The printed plot, printed to a PDF file.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("plot.pdf")));
        // A request carries a title, a function that builds the pages for a given page frame, and
        // a pointer to the graph inputs. The function and the pointer both refer to document,
        // which has to outlive the printing.
        PrintRequest plot{"TALV-8-2 Plot",
                          [&document](const PageFrame& frame) {
                              return std::vector<PrintedPage>{BuildPlotPage(frame, document.plot)};
                          },
                          &document.graph};
        QVERIFY(render::PrintOnPrinter(printer, plot).printed);

        // The exported report and the printed plot take different routes to a PDF, so both are
        // held to the same pixels.
        for (const QString& file : {exported, printer.outputFileName()}) {
            const PdfImages found = ImagesOf(file);
            // Exactly one image: a graph cut into strips or stored twice would fail here and show
            // the listing.
            QVERIFY2(found.images.size() == 1,
                     qPrintable(file + QStringLiteral(": ") + found.listing.join('|')));
            // Index 8 is the ninth column, the encoding. JPEG loses detail, so a file stored that
            // way could not be relied on for equal pixels.
            QVERIFY2(found.listing.front().split(QLatin1Char(' ')).value(8) == QStringLiteral("image"),
                     qPrintable(found.listing.front()));
            // The graph is kept at its own 848 by 350 pixels; any enlargement on the page is left
            // to the viewer or printer and not baked into the image.
            QCOMPARE(found.images.front().size(), QSize(848, 350));
            QCOMPARE(DifferingPixels(found.images.front(), window), qint64{0});
        }
    }

    void aPrinterWritingAPdfFileTakesEveryPageInThatFileAndTellsWhenItCannot()
    {
        ReportBench bench(120);
        const ReportDocument document = bench.Document();
        QTemporaryDir folder;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("tabular.pdf")));
        // A tabular report has no graph, hence the null pointer. The pages are built afresh from
        // document for each print, so the same request serves the four attempts below.
        PrintRequest request{
            "TALV-8-2 Tabular Report",
            [&document](const PageFrame& frame) { return BuildTabularReport(frame, document.tabular); },
            nullptr};
        PrintOutcome outcome = render::PrintOnPrinter(printer, request);
        QVERIFY(outcome.printed);
        // The problem text is empty when printing succeeds.
        QCOMPARE(QString::fromStdString(outcome.problem), QString());
        const QString info = PdfTool(QStringLiteral("pdfinfo"), {printer.outputFileName()});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +3\n"))), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title: +TALV-8-2 Tabular Report\n"))),
                 qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Creator: +tv82 1.29"))), qPrintable(info));

        // The pages chosen in the print dialog only.
        printer.setPageRanges(QPageRanges::fromString(QStringLiteral("2")));
        // Choosing page 2 of 3 leaves a one-page file, written under the same name as the full
        // report before it.
        QVERIFY(render::PrintOnPrinter(printer, request).printed);
        QVERIFY(PdfTool(QStringLiteral("pdfinfo"), {printer.outputFileName()})
                    .contains(QRegularExpression(QStringLiteral("Pages: +1\n"))));
        // The report has pages 1 to 3, so 7-9 selects nothing. That counts as not printed, with a
        // message giving the page count.
        printer.setPageRanges(QPageRanges::fromString(QStringLiteral("7-9")));
        outcome = render::PrintOnPrinter(printer, request);
        QVERIFY(!outcome.printed);
        QCOMPARE(QString::fromStdString(outcome.problem),
                 QStringLiteral(
                     "The report has 3 pages, none of them among the pages chosen; nothing was printed."));

        // An empty range stands for every page. Clearing 7-9 leaves the missing folder as the only
        // reason for the next attempt to fail.
        printer.setPageRanges(QPageRanges());
        printer.setOutputFileName(folder.filePath(QStringLiteral("missing/folder/tabular.pdf")));
        // The painter cannot open a file in a folder that does not exist, and Qt warns about it.
        // ignoreMessage also expects the warning: the test fails if it does not come, so it must
        // be announced before the print.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        outcome = render::PrintOnPrinter(printer, request);
        QVERIFY(!outcome.printed);
        // The message names the full path asked for, so the operator can see which folder is
        // missing.
        QCOMPARE(QString::fromStdString(outcome.problem),
                 QStringLiteral("Cannot write file \"%1\": it could not be created.")
                     .arg(printer.outputFileName()));
    }
};

QTEST_MAIN(ReportPagesTest)
#include "ReportPagesTest.moc"
