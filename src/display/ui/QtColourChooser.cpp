/*
 * Asks for a colour in a modal dialog; a refusing gate or a cancelled dialog, which returns an
 * invalid colour, both give no value.
 */
#include "display/ui/QtColourChooser.h"

#include <QApplication>
#include <QColorDialog>

#include "widgets/ControlProperties.h"
#include "widgets/ModalGate.h"

namespace tv82::ui {

std::optional<uint32_t> QtColourChooser::chooseColour(uint32_t initial)
{
    if (gate_.refuses()) return std::nullopt;
    const QColor picked = QColorDialog::getColor(ToQColor(initial), QApplication::activeWindow());
    if (!picked.isValid()) return std::nullopt;
    return FromQColor(picked);
}

}  // namespace tv82::ui
