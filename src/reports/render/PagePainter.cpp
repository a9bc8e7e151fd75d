#include "reports/render/PagePainter.h"

#include <QFontMetricsF>
#include <QPen>
#include <algorithm>

#include "text/Windows1252.h"

namespace tv82::render {

namespace {

// The cell of a font at this many pixels is measured once, at a size where hinting
// does not matter, and scaled.
constexpr int MeasuringPixels = 1000;

QFont Face(Typeface face)
{
    QFont font(face == Typeface::CourierNew ? QStringLiteral("Courier New")
                                            : QStringLiteral("Times New Roman"));
    font.setStyleHint(face == Typeface::CourierNew ? QFont::TypeWriter : QFont::Serif);
    return font;
}

}  // namespace

QFont PageQFont(const PageFont& font, const QPaintDevice& device)
{
    QFont qfont = Face(font.face);
    if (font.points > 0) {
        qfont.setPointSize(font.points);
        return qfont;
    }
    QFont measuring = qfont;
    measuring.setPixelSize(MeasuringPixels);
    const qreal cellPerPixel = QFontMetricsF(measuring, &device).height() / MeasuringPixels;
    qfont.setPixelSize(std::max(1, qRound(font.cellHeightPx / cellPerPixel)));
    return qfont;
}

void PaintPage(QPainter& painter, const PrintedPage& page, const QImage& graph)
{
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    for (const PageRule& rule : page.rules) painter.drawLine(rule.x1, rule.y, rule.x2, rule.y);

    if (page.graph && !graph.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        // A PDF would keep the image as JPEG otherwise, which turns the grid's and the
        // traces' pure colours into others; flate keeps every pixel (and is smaller).
        painter.setRenderHint(QPainter::LosslessImageRendering, true);
        const PageArea& area = *page.graph;
        painter.drawImage(QRect(area.left, area.top, area.width, area.height), graph, graph.rect());
    }

    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    for (const PageText& text : page.texts) {
        if (text.text.empty()) continue;
        const QFont font = PageQFont(text.font, *painter.device());
        painter.setFont(font);
        const qreal baseline = text.y + QFontMetricsF(font, painter.device()).ascent();
        painter.drawText(QPointF(text.x, baseline), QString::fromStdString(Windows1252ToUtf8(text.text)));
    }
    painter.restore();
}

}  // namespace tv82::render
