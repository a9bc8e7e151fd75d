// Paints the display's pictures into images. Lines and boxes are set straight into
// the image's pixels by the pictures' own pixel rules (thousands of short trace
// segments cost microseconds); texts and rounded boxes go through QPainter.
#pragma once

#include <QImage>

#include "display/Picture.h"

namespace tv82::render {

// The fonts of the pictures' texts.
QFont FontOf(TextFace face);

// A new image of the picture's size, filled with its background, with the picture on it.
QImage RenderPicture(const Picture& picture);
// Paints the picture's shapes over what the image holds (an RGB32 image).
void PaintPicture(QImage& image, const Picture& picture);
// Paints the shapes [first, last) of the picture over what the image holds.
void PaintShapes(QImage& image, const Picture& picture, size_t first, size_t last);

// 0x00BBGGRR (or the button-face marker) as the colour the image shows.
QColor ToColour(uint32_t colour);

}  // namespace tv82::render
