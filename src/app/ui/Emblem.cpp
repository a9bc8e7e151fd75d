/*
 * Draws the emblem with vector operations in a square centred in the given area. Every length is a
 * fraction of the square's side, so the picture keeps its proportions at any size. The layers go
 * from back to front: gradient tile, rings, source dot, wave.
 */
#include "app/ui/Emblem.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tv82::ui {

void PaintEmblem(QPainter& painter, const QRectF& area)
{
    // Paired with the restore at the end, so the caller's pen, brush and render hints come back
    // unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(area.width(), area.height());
    const QRectF tile(area.center().x() - side / 2, area.center().y() - side / 2, side, side);

    QLinearGradient background(tile.topLeft(), tile.bottomRight());
    background.setColorAt(0.0, QColor(0x1B, 0x26, 0x5A));
    background.setColorAt(1.0, QColor(0x5A, 0x1E, 0x6E));
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(tile, side * 0.12, side * 0.12);

    // Rings spreading from a source in the lower left.
    const QPointF source(tile.left() + side * 0.22, tile.bottom() - side * 0.22);
    // Radii grow from 0.16 to 0.64 of the side while alpha falls from 165 to 60, so the outer
    // rings fade. drawArc counts in sixteenths of a degree: each arc starts at 5 degrees and spans
    // 80, staying in the upper right quarter.
    for (int ring = 1; ring <= 4; ++ring) {
        const qreal radius = side * 0.16 * ring;
        QColor colour(255, 255, 255, 200 - ring * 35);
        painter.setPen(QPen(colour, side * 0.022, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(source.x() - radius, source.y() - radius, 2 * radius, 2 * radius), 5 * 16, 80 * 16);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0xC8, 0x3C));
    painter.drawEllipse(source, side * 0.045, side * 0.045);

    // A modulated carrier across the tile.
    QPainterPath wave;
    const qreal left = tile.left() + side * 0.10;
    const qreal width = side * 0.80;
    const qreal middle = tile.top() + side * 0.34;
    // The 241 points trace nine cycles, about 27 points each, enough to look smooth. The envelope
    // is 0.35 at both ends and 1.0 at step 120.
    for (int step = 0; step <= 240; ++step) {
        const qreal t = step / 240.0;
        const qreal envelope = 0.35 + 0.65 * std::sin(t * M_PI);
        const qreal y = middle - side * 0.11 * envelope * std::sin(t * 2 * M_PI * 9);
        if (step == 0) {
            wave.moveTo(left + t * width, y);
        } else {
            wave.lineTo(left + t * width, y);
        }
    }
    painter.setPen(QPen(QColor(0x7F, 0xE0, 0xFF), side * 0.018, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(wave);
    painter.restore();
}

}  // namespace tv82::ui
