#include "calibration/ui/RemoveCdnWindow.h"

#include <QListWidget>

#include "app/ui/RadioGroup.h"
#include "app/ui/WidgetKit.h"
#include "calibration/CdnControls.h"
#include "calibration/ui/DialogControls.h"

namespace tv82::ui {

using namespace removeform;

namespace {
constexpr int WidthPx = 320;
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
    list->setGeometry(12, 12, 184, HeightPx - 24);

    auto* type = new RadioGroup(QStringLiteral("Type"),
                                {QStringLiteral("Conventional"), QStringLiteral("Enhanced")}, 1, this);
    type->setObjectName(QString::fromLatin1(OwnName(TypeGroup)));
    type->setGeometry(206, 12, 102, 68);
    type->setItemIndex(EnhancedType);

    kit::Button(this, OwnName(RemoveButton), QStringLiteral("Remove"), 206, 222, 102);
    kit::Button(this, OwnName(BackButton), QStringLiteral("Back"), 206, 260, 102);
}

}  // namespace tv82::ui
