/*
 * Prints a picture of a named window through the print dialog, on a printer kept for the life of
 * the object. The window is looked up, the dialog is accepted, the window is grabbed whole, and
 * the picture is drawn at the top left of a landscape page. The printer's orientation is put back
 * afterwards, so the dialog's choice survives for the next print.
 */
#include "reports/ui/QtWindowPrinting.h"

#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QWidget>

#include "app/ui/QtWindows.h"

namespace tv82::ui {

namespace {

// Where the window's picture goes on the page, in the printer's pixels.
QRect PrintedArea(const QWidget& window, const QPrinter& printer, const QRect& page, WindowPrinting::Size size)
{
    // Fits the page with the proportions kept: a 1000 by 500 window on a 7000 by 5000 page becomes
    // 7000 by 3500.
    if (size == WindowPrinting::Size::FitPage) {
        QSize fitted = window.size();
        fitted.scale(page.size(), Qt::KeepAspectRatio);
        return QRect(page.topLeft(), fitted);
    }
    // Scales screen pixels to printer dots: 1200 over 96 dots per inch gives 12.5, so 640 pixels
    // become 8000.
    const double printerDotsPerScreenPixelX = printer.resolution() / static_cast<double>(window.logicalDpiX());
    const double printerDotsPerScreenPixelY = printer.resolution() / static_cast<double>(window.logicalDpiY());
    return QRect(page.topLeft(), QSize(qRound(window.width() * printerDotsPerScreenPixelX),
                                       qRound(window.height() * printerDotsPerScreenPixelY)));
}

}  // namespace

QtWindowPrinting::QtWindowPrinting(const QtWindows& windows)
    : windows_(windows), printer_(QPrinter::HighResolution)
{
}

bool QtWindowPrinting::printWindow(const std::string& window, Size size)
{
    QWidget* target = windows_.find(window);
    // False stands alike for an unknown window, a cancelled dialog and a printer on which painting
    // could not begin.
    if (target == nullptr) return false;
    QPrintDialog dialog(&printer_, target);
    if (dialog.exec() != QDialog::Accepted) return false;

    const QPixmap picture = target->grab();
    const QPageLayout::Orientation remembered = printer_.pageLayout().orientation();
    // Must come before begin(), since the page rectangle is taken from the painter's viewport.
    printer_.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    const bool printing = painter.begin(&printer_);
    if (printing) {
        const QRect page = painter.viewport();
        painter.drawPixmap(PrintedArea(*target, printer_, page, size), picture);
        painter.end();
    }
    printer_.setPageOrientation(remembered);
    return printing;
}

}  // namespace tv82::ui
