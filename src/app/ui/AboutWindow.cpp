/*
 * Builds a fixed-size dialog at absolute pixel positions: the emblem at the left, the product
 * texts beside it, then the maker, a contact line and the button that accepts the dialog. The
 * emblem is drawn by PaintEmblem on every paint event, so no image is loaded. The version field
 * starts empty, and is given a name so that its text can be set from outside.
 */
#include "app/ui/AboutWindow.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/AboutBox.h"
#include "app/ui/Emblem.h"
#include "records/Colours.h"
#include "widgets/WidgetKit.h"

namespace tv82::ui {

namespace {
class EmblemView final : public QWidget {
public:
    EmblemView(QWidget* parent) : QWidget(parent) {}

protected:
    // Passing the widget's whole rectangle makes the drawing follow the geometry set by the
    // dialog, here 96 by 96 pixels.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        PaintEmblem(painter, rect());
    }
};
}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    // SurfaceBinder is given this name plus a dot as the prefix for the dialog's controls, so it
    // must match the name the core uses.
    setObjectName(QString::fromLatin1(aboutbox::Window));
    setWindowTitle(QStringLiteral("About"));
    kit::SetFont(this, 13);
    setFixedSize(420, 250);

    auto* emblem = new EmblemView(this);
    emblem->setGeometry(16, 16, 96, 96);
    kit::Heading(this, nullptr, QStringLiteral("TALV-8-2"), 132, 16, 24);
    kit::Label(this, nullptr, QStringLiteral("RF Conducted Immunity Test System"), 132, 50);
    kit::Field(this, "version", QString(), 132, 76, 272, 18);
    kit::Field(this, "hardwareversion", QStringLiteral("Hardware Version "), 132, 96, 272, 18);
    QLabel* maker = kit::Field(this, "maker", QString::fromLatin1(aboutbox::MakerName), 16, 132, 388, 20);
    kit::SetFont(maker, 13, true);
    kit::SetTextColour(maker, colour::Navy);
    QLabel* contact = kit::Field(this, nullptr,
                                 QStringLiteral("For service, calibration and support please contact\n"
                                                "your Corvane Divirozoduv Ltd representative."),
                                 16, 154, 388, 36);
    contact->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPushButton* back = kit::Button(this, nullptr, QStringLiteral("Back"), 330, 212, 75, 25);
    connect(back, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace tv82::ui
