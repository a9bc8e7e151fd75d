// The report commands through the window: File > Export PDF... through the save
// dialog, File > Print > Tabular... and Screendump through the print dialog onto the
// program's printer, here writing a PDF file.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include "gui/GuiBench.h"

using namespace tv82;

namespace {

// Triggers the print and export actions on a GuiBench, answers the dialogs they open, and inspects
// the resulting PDF with the external pdfinfo tool. Triggering an action blocks while its dialog
// is up, so the answer has to be queued with WhenShown first; it then runs inside the dialog's own
// event loop. Printer output goes into files because the tests switch the shell's own QPrinter to
// PDF format and give it a file name.
QString PdfInfo(const QString& file)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    // Waits up to 30 seconds. If the tool cannot run the text is empty, and the patterns matched
    // against it by the callers fail.
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Answers the next modal dialog of type T once it is up.
template <typename T>
void WhenShown(const std::function<void(T*)>& answer)
{
    // The zero timer fires when events are next served, which is in the dialog's loop once exec()
    // has started. The active modal widget is then the dialog to be answered.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        answer(dialog);
    });
}

void Results(Core& core, int points)
{
    // Results are numbered from 1, and the first value runs from 11 for point 1 to 10 + points for
    // the last.
    for (int n = 1; n <= points; ++n) core.SweepResults[n] = {10.0f + n, 0, 10.0f, 0, 0, {}, {}, {}};
    core.currentPoint = static_cast<uint16_t>(points);
    core.resultsFile.title = "Cable 3";
    core.session.clockText = "5 March 2014 09:07";
}

}  // namespace

class PrintingWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exportPdfWritesTheReportToTheFileChosen()
    {
        test::GuiBench bench;
        Results(bench.core, 60);
        const QString file = bench.folder.filePath(QStringLiteral("report.pdf"));
        WhenShown<QFileDialog>([file](QFileDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Export Report as PDF"));
            dialog->selectFile(file);
            // QFileDialog::accept is protected, so the call goes through the base class, where it
            // is public; the override still runs.
            static_cast<QDialog*>(dialog)->accept();
        });
        // Returns after the dialog has been answered, so the file can be examined straight away.
        bench.find<QAction>("ExportPDF1")->trigger();
        const QString info = PdfInfo(file);
        // The line break in the pattern ends the number: 3 matches, 30 does not.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +3\n"))), qPrintable(info));
        QVERIFY2(
            info.contains(QRegularExpression(QStringLiteral("Title: +TALV-8-2 Test Report - Cable 3\n"))),
            qPrintable(info));
        QVERIFY(bench.operatorBox.shown.empty());
    }

    void printAndScreendumpGoThroughThePrintDialogToThePrinter()
    {
        test::GuiBench bench;
        Results(bench.core, 120);
        // This is the printer the report commands use, so the format and file name set here decide
        // where their output goes.
        QPrinter& printer = bench.shell.printing().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageOrientation(QPageLayout::Portrait);
        const QString tabular = bench.folder.filePath(QStringLiteral("tabular.pdf"));
        printer.setOutputFileName(tabular);
        WhenShown<QPrintDialog>([](QPrintDialog* dialog) { static_cast<QDialog*>(dialog)->accept(); });
        bench.find<QAction>("Results1")->trigger();
        QString info = PdfInfo(tabular);
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +3\n"))), qPrintable(info));

        const QString screen = bench.folder.filePath(QStringLiteral("screen.pdf"));
        // A new file name for the second job; otherwise it would replace the tabular report.
        printer.setOutputFileName(screen);
        WhenShown<QPrintDialog>([](QPrintDialog* dialog) { static_cast<QDialog*>(dialog)->accept(); });
        bench.find<QAction>("Screendump1")->trigger();
        info = PdfInfo(screen);
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +1\n"))), qPrintable(info));
        // Landscape for the screendump only.
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+) pts")).match(info);
        QVERIFY2(size.hasMatch(), qPrintable(info));
        // pdfinfo gives width by height, so a larger first number means landscape.
        QVERIFY(size.captured(1).toDouble() > size.captured(2).toDouble());
        // The turn to landscape lasts for the one job: the printer is back at the portrait set
        // above.
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);

        // Cancelling the print dialog must end the command without a message to the operator.
        WhenShown<QPrintDialog>([](QPrintDialog* dialog) { static_cast<QDialog*>(dialog)->reject(); });
        bench.find<QAction>("Plot1")->trigger();
        QVERIFY(bench.operatorBox.shown.empty());
    }

    void theInformationWindowPrintsItselfAsOnTheScreenInLandscape()
    {
        test::GuiBench bench;
        QPrinter& printer = bench.shell.printing().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString file = bench.folder.filePath(QStringLiteral("info.pdf"));
        printer.setOutputFileName(file);
        QWidget* info = bench.shell.windows().find("Info");
        // showModal blocks, so the steps are queued beforehand and run in its loop. Inside them
        // the print dialog's answer is queued before the click that opens it, and closing the
        // window at the end lets showModal return.
        QTimer::singleShot(0, info, [&bench, info] {
            WhenShown<QPrintDialog>([](QPrintDialog* dialog) { static_cast<QDialog*>(dialog)->accept(); });
            bench.find<QPushButton>("Info.Button2")->click();
            info->close();
        });
        bench.shell.windows().showModal("Info");
        const QString pdf = PdfInfo(file);
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+) pts")).match(pdf);
        QVERIFY2(size.hasMatch(), qPrintable(pdf));
        QVERIFY(size.captured(1).toDouble() > size.captured(2).toDouble());
        QVERIFY(bench.operatorBox.shown.empty());
    }
};

QTEST_MAIN(PrintingWindowTest)
#include "PrintingWindowTest.moc"
