// The program's emblem, drawn rather than stored: a dark rounded tile with a burst of
// radio-frequency waves, used on the splash window and the About window.
#pragma once

#include <QRectF>

class QPainter;

namespace tv82::ui {

void PaintEmblem(QPainter& painter, const QRectF& area);

}  // namespace tv82::ui
