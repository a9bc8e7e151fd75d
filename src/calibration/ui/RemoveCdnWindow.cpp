/*
 * Lays out the window for removing CDNs, with the list on the left and the type choice and buttons
 * in a column on the right. The constructor names each control for the binding; the list starts
 * empty and no click is handled here.
 */
#include "calibration/ui/RemoveCdnWindow.h"

#include <QListWidget>

#include "calibration/CdnControls.h"
#include "calibration/ui/DialogControls.h"
#include "widgets/RadioGroup.h"
#include "widgets/WidgetKit.h"

namespace tv82::ui {

using namespace removeform;

namespace {
constexpr int WidthPx = 340;
constexpr int ListWidthPx = 176;
constexpr int ColumnX = 200;
// What remains right of ColumnX with a 12 pixel margin: 340 - 200 - 12 = 128.
constexpr int ColumnWidthPx = WidthPx - ColumnX - 12;
constexpr int HeightPx = 300;
constexpr int FontPixels = 12;
}  // namespace

Tremoveform::Tremoveform(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(Window));
    setWindowTitle(QString::fromLatin1(Caption));
    setFixedSize(WidthPx, HeightPx);
    kit::SetFont(this, FontPixels);

    auto* list = new QListWidget(this);
    list->setObjectName(QString::fromLatin1(OwnName(List)));
    list->setGeometry(12, 12, ListWidthPx, HeightPx - 24);

    auto* type = new RadioGroup(QStringLiteral("Type"),
                                {QStringLiteral("Conventional"), QStringLiteral("Enhanced")}, 1, this);
    type->setObjectName(QString::fromLatin1(OwnName(TypeGroup)));
    type->setGeometry(ColumnX, 12, ColumnWidthPx, 68);
    // Selects by position, so the order of the two captions above must agree with EnhancedType.
    type->setItemIndex(EnhancedType);

    kit::Button(this, OwnName(RemoveButton), QStringLiteral("Remove"), ColumnX, 222, ColumnWidthPx);
    kit::Button(this, OwnName(BackButton), QStringLiteral("Back"), ColumnX, 260, ColumnWidthPx);
}

}  // namespace tv82::ui
