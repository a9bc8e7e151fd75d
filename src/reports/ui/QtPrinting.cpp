/*
 * Shows the print and page setup dialogs and prints window pictures and reports on one shared
 * QPrinter. What a dialog sets stays in that printer for the next call. Each entry point asks the
 * gate before opening a dialog and returns without printing if it refuses. A window's picture is
 * painted here, while a report is passed on to PrintOnPrinter.
 */
#include "reports/ui/QtPrinting.h"

#include <QMainWindow>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QWidget>

#include "reports/ReportDocument.h"
#include "reports/ReportMenu.h"
#include "reports/render/ReportOutput.h"
#include "widgets/ModalGate.h"
#include "widgets/QtWindows.h"

namespace tv82::ui {

namespace {

// Where the window's picture goes on the page, in the printer's pixels.
QRect PrintedArea(const QWidget& window, const QPrinter& printer, const QRect& page,
                  WindowPrinting::Size size)
{
    // The picture grows or shrinks until one side meets the page: an 800 by 600 window on a 6000
    // by 4000 page becomes 5333 by 4000.
    if (size == WindowPrinting::Size::FitPage) {
        QSize fitted = window.size();
        fitted.scale(page.size(), Qt::KeepAspectRatio);
        return QRect(page.topLeft(), fitted);
    }
    // Keeps the size the window has on the screen: at 96 screen and 600 printer dots per inch the
    // factor is 6.25, so 800 pixels become 5000. The result is not limited to the page. Each axis
    // has its own factor because the screen's two densities can differ.
    const double printerDotsPerScreenPixelX =
        printer.resolution() / static_cast<double>(window.logicalDpiX());
    const double printerDotsPerScreenPixelY =
        printer.resolution() / static_cast<double>(window.logicalDpiY());
    return QRect(page.topLeft(), QSize(qRound(window.width() * printerDotsPerScreenPixelX),
                                       qRound(window.height() * printerDotsPerScreenPixelY)));
}

// The window's client area: a main window's without its menu bar.
QWidget& ClientArea(QWidget& window)
{
    // Any other window, or a main window without a central widget, is taken whole.
    if (auto* main = qobject_cast<QMainWindow*>(&window); main != nullptr && main->centralWidget() != nullptr)
        return *main->centralWidget();
    return window;
}

}  // namespace

QtPrinting::QtPrinting(const QtWindows& windows, const ModalGate& gate)
    : windows_(windows), gate_(gate), printer_(QPrinter::HighResolution)
{
    printer_.setCreator(QString::fromStdString(ReportCreator()));
}

PrintOutcome QtPrinting::printWindow(const std::string& window, Size size)
{
    QWidget* target = windows_.find(window);
    // An unknown window, a refusing gate and a cancelled dialog all give a default outcome,
    // without a problem text.
    if (target == nullptr || gate_.refuses()) return {};
    QPrintDialog dialog(&printer_, target);
    if (dialog.exec() != QDialog::Accepted) return {};

    QWidget& client = ClientArea(*target);
    const QPixmap picture = client.grab();
    // The printer is shared with the reports, so the landscape used for the picture must be undone
    // afterwards or later reports would be laid out sideways.
    const QPageLayout::Orientation remembered = printer_.pageLayout().orientation();
    // Set before begin(), so that the viewport read below is already the landscape page.
    printer_.setPageOrientation(QPageLayout::Landscape);
    printer_.setDocName(target->windowTitle());
    PrintOutcome outcome;
    QPainter painter;
    if (painter.begin(&printer_)) {
        const QRect page = painter.viewport();
        // Not as JPEG: the window's colours print as they are on the screen.
        painter.setRenderHint(QPainter::LosslessImageRendering, true);
        painter.drawPixmap(PrintedArea(client, printer_, page, size), picture);
        // The picture counts as printed only once end() succeeds; a failing begin() leaves the
        // outcome with the problem text below.
        outcome.printed = painter.end();
    }
    if (!outcome.printed)
        outcome.problem = "The printer \"" + printer_.printerName().toStdString() +
                          "\" did not take the picture of the window; nothing was printed.";
    printer_.setPageOrientation(remembered);
    return outcome;
}

void QtPrinting::setUpPrinter()
{
    if (gate_.refuses()) return;
    // The dialog writes accepted settings straight into printer_, so its result needs no handling.
    QPageSetupDialog dialog(&printer_, windows_.find(reportmenu::MainWindow));
    dialog.exec();
}

PrintOutcome QtPrinting::printReport(const PrintRequest& request)
{
    if (gate_.refuses()) return {};
    QPrintDialog dialog(&printer_, windows_.find(reportmenu::MainWindow));
    if (dialog.exec() != QDialog::Accepted) return {};
    return render::PrintOnPrinter(printer_, request);
}

}  // namespace tv82::ui
