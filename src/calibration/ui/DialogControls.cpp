/*
 * Creates a radio button under its short object name and switches off Qt's automatic exclusivity
 * among buttons with the same parent.
 */
#include "calibration/ui/DialogControls.h"

#include <QRadioButton>

#include "widgets/WidgetKit.h"

namespace tv82::ui {

QRadioButton* CoreRadio(QWidget* parent, const char* surfaceName, const QString& text, int x, int y,
                        int width)
{
    QRadioButton* radio = kit::Radio(parent, OwnName(surfaceName), text, x, y, width, false);
    radio->setAutoExclusive(false);
    return radio;
}

}  // namespace tv82::ui
