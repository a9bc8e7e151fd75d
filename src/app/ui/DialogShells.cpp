/*
 * Turns a design record into an empty, hidden dialog of fixed size, owned by its parent if one is
 * given.
 */
#include "app/ui/DialogShells.h"

#include "app/ui/WidgetKit.h"

namespace tv82::ui {

QDialog* MakeDialogShell(const DialogDesign& design, QWidget* parent)
{
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QString::fromLatin1(design.name));
    dialog->setWindowTitle(QString::fromLatin1(design.caption));
    dialog->setFixedSize(design.widthPx, design.heightPx);
    kit::SetFont(dialog, 12);
    return dialog;
}

}  // namespace tv82::ui
