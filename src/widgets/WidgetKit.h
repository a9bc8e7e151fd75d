// Small builders for the windows' fixed layouts: each makes one widget with its control
// name (object name), caption and place in pixels, as the designs give them.
#pragma once

#include <QString>

#include <cstdint>

#include "widgets/Lamp.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tv82::ui::kit {

// The windows' font: Arial at a pixel size, optionally bold.
void SetFont(QWidget* widget, int pixelSize, bool bold = false);
// Text colour, 0x00BBGGRR.
void SetTextColour(QWidget* widget, uint32_t colour);

// A label sized to its text, and resized with it. An empty name makes a static caption.
QLabel* Label(QWidget* parent, const char* name, const QString& text, int x, int y);
// A bold caption.
QLabel* Heading(QWidget* parent, const char* name, const QString& text, int x, int y, int pixelSize = 13);
// A label of a fixed size (for texts that change).
QLabel* Field(QWidget* parent, const char* name, const QString& text, int x, int y, int width, int height);
QPushButton* Button(QWidget* parent, const char* name, const QString& text, int x, int y, int width, int height = 25);
QLineEdit* Edit(QWidget* parent, const char* name, const QString& text, int x, int y, int width, int height = 21);
QCheckBox* Check(QWidget* parent, const char* name, const QString& text, int x, int y, int width, bool checked);
QRadioButton* Radio(QWidget* parent, const char* name, const QString& text, int x, int y, int width, bool checked);
// A raised panel with the button-face background.
QFrame* Panel(QWidget* parent, const char* name, int x, int y, int width, int height);
// A sunken frame, only for looks.
QFrame* Bevel(QWidget* parent, int x, int y, int width, int height);
// A 12 x 12 circular lamp with its caption to the right.
Lamp* CircleLamp(QWidget* parent, const char* name, const QString& caption, int x, int y);
Lamp* RectangleLamp(QWidget* parent, const char* name, uint32_t colour, int x, int y, int width, int height);

}  // namespace tv82::ui::kit
