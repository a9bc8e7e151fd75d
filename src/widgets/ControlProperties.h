// How each property of the Surface model reads from and writes to a Qt object of any
// kind: the one place that knows which Qt property or role stands for text, colour,
// font colour, enabled, visible, checked, item index, hint, interval, cells and lines.
#pragma once

#include <QColor>
#include <QObject>

#include <cstdint>

#include "ports/Surface.h"

class QTableWidget;

namespace tv82::ui {

// A grid whose first model row is a fixed header: the model's row 0 is the table's
// column header, which stays in view while the rows scroll, and model row n (from 1)
// is table row n - 1. Set as a true property on the QTableWidget.
inline constexpr const char* HeaderRowProperty = "tv82HeaderRow";
// The model row of the table's first row: 1 for a grid with a header row, else 0.
int FirstModelRow(const QTableWidget* table);

QColor ToQColor(uint32_t colour);  // ButtonFace becomes the palette's button colour
uint32_t FromQColor(const QColor& colour);

// Writes one property of the model's state into the object; does nothing where the
// object has no such property.
void ApplyProperty(QObject* object, const ControlState& state, Property property);
// Reads every property the object has into the model under the given name.
void CaptureProperties(QObject* object, Surface& surface, const std::string& name);

}  // namespace tv82::ui
