/*
 * Lays out the standard CDN details window: a heading and list above, four captioned entry fields
 * below, and the two closing buttons. The constructor gives each list, field and button its short
 * object name for the binding, while the plain captions get none. The list starts empty and no
 * click is handled here.
 */
#include "calibration/ui/StandardCdnWindow.h"

#include <QListWidget>

#include "calibration/CdnControls.h"
#include "calibration/ui/DialogControls.h"
#include "widgets/WidgetKit.h"

namespace tv82::ui {

using namespace stdcdnform;

namespace {
constexpr int WidthPx = 420;
constexpr int HeightPx = 300;
constexpr int FontPixels = 12;
constexpr int FieldX = 132;
}  // namespace

// Captions sit 4 pixels lower than the fields beside them so that the texts line up; move both
// together.
Tstdcdnform::Tstdcdnform(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(Window));
    setWindowTitle(QString::fromLatin1(Caption));
    setFixedSize(WidthPx, HeightPx);
    kit::SetFont(this, FontPixels);

    kit::Heading(this, OwnName(Heading), QString::fromLatin1(HeadingText), 12, 8, 13);
    auto* list = new QListWidget(this);
    list->setObjectName(QString::fromLatin1(OwnName(List)));
    list->setGeometry(12, 30, WidthPx - 24, 110);

    kit::Label(this, nullptr, QStringLiteral("Type"), 12, 156);
    kit::Edit(this, OwnName(Type), QString(), FieldX, 152, 180);
    kit::Label(this, nullptr, QStringLiteral("Serial Number"), 12, 184);
    kit::Edit(this, OwnName(Serial), QString(), FieldX, 180, 180);
    kit::Label(this, nullptr, QStringLiteral("Minimum Frequency"), 12, 212);
    // Only the starting text of the field; this class neither checks nor reads back what is typed.
    kit::Edit(this, OwnName(MinimumFrequency), QStringLiteral("100.0"), FieldX, 208, 80);
    kit::Label(this, nullptr, QStringLiteral("MHz"), FieldX + 88, 212);
    kit::Label(this, nullptr, QStringLiteral("Maximum Frequency"), 12, 240);
    kit::Edit(this, OwnName(MaximumFrequency), QStringLiteral("200.0"), FieldX, 236, 80);
    kit::Label(this, nullptr, QStringLiteral("MHz"), FieldX + 88, 240);

    kit::Button(this, OwnName(OkButton), QStringLiteral("OK"), 236, 266, 80);
    kit::Button(this, OwnName(CancelButton), QStringLiteral("Cancel"), 328, 266, 80);
}

}  // namespace tv82::ui
