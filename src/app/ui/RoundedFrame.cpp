/*
 * Paints an unfilled rounded outline, in the palette's dark colour, over a fixed rectangle of its
 * parent.
 */
#include "app/ui/RoundedFrame.h"

#include <QPainter>

namespace tv82::ui {

RoundedFrame::RoundedFrame(int x, int y, int width, int height, QWidget* parent) : QWidget(parent)
{
    setGeometry(x, y, width, height);
    // Clicks pass through the frame to the widgets beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundedFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Dark), 1.5));
    painter.setBrush(Qt::NoBrush);
    // Moved in by one pixel because the 1.5-wide pen reaches 0.75 outside the path; at the
    // widget's very edge it would be clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
}

}  // namespace tv82::ui
