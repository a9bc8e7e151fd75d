// Paints the printed pages' records with QPainter on any paint device: a printer, a
// PDF or an image. Coordinates are the device's pixels, as the page frame gives them.
#pragma once

#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include "reports/PrintedPage.h"

namespace tv82::render {

// The font of a page text on the device: "Times New Roman" or "Courier New" (on Linux
// their metric twins), sized by its cell (ascent plus descent) in pixels or in points.
QFont PageQFont(const PageFont& font, const QPaintDevice& device);

// Paints the page on the painter's device: rules, then the graph image stretched pixel
// for pixel (no smoothing, and kept losslessly in a PDF) into the page's graph area,
// then the texts, black on white.
void PaintPage(QPainter& painter, const PrintedPage& page, const QImage& graph);

}  // namespace tv82::render
