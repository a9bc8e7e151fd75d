/*
 * Paints the lamp in its current colour and asks for a repaint only when that colour changes.
 */
#include "widgets/Lamp.h"

#include <QPainter>

#include "widgets/ControlProperties.h"

namespace tv82::ui {

Lamp::Lamp(Shape shape, uint32_t colour, QWidget* parent) : QWidget(parent), shape_(shape), colour_(colour) {}

void Lamp::setColour(uint colour)
{
    if (colour_ == colour) return;
    colour_ = colour;
    update();
}

void Lamp::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, shape_ == Shape::Circle);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(ToQColor(colour_));
    // The one-pixel outline straddles its path: in a 16-pixel width the path runs from 0.5 to
    // 15.5, so the outline stays inside.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (shape_ == Shape::Circle) {
        painter.drawEllipse(area);
    } else {
        painter.drawRect(area);
    }
}

}  // namespace tv82::ui
