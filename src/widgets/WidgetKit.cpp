#include "widgets/WidgetKit.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "records/Colours.h"
#include "widgets/ControlProperties.h"

namespace tv82::ui::kit {

namespace {
template <typename W>
W* Place(W* widget, const char* name, int x, int y, int width, int height)
{
    if (name != nullptr && name[0] != '\0') widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, width, height);
    return widget;
}
}  // namespace

void SetFont(QWidget* widget, int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    widget->setFont(font);
}

void SetTextColour(QWidget* widget, uint32_t colour)
{
    QPalette palette = widget->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) palette.setColor(role, ToQColor(colour));
    widget->setPalette(palette);
}

QLabel* Label(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, parent);
    if (name != nullptr && name[0] != '\0') label->setObjectName(QString::fromLatin1(name));
    label->move(x, y);
    label->adjustSize();
    label->setProperty("autoSize", true);
    return label;
}

QLabel* Heading(QWidget* parent, const char* name, const QString& text, int x, int y, int pixelSize)
{
    auto* label = new QLabel(text, parent);
    if (name != nullptr && name[0] != '\0') label->setObjectName(QString::fromLatin1(name));
    SetFont(label, pixelSize, true);
    label->move(x, y);
    label->adjustSize();
    label->setProperty("autoSize", true);
    return label;
}

QLabel* Field(QWidget* parent, const char* name, const QString& text, int x, int y, int width, int height)
{
    return Place(new QLabel(text, parent), name, x, y, width, height);
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text, int x, int y, int width, int height)
{
    return Place(new QPushButton(text, parent), name, x, y, width, height);
}

QLineEdit* Edit(QWidget* parent, const char* name, const QString& text, int x, int y, int width, int height)
{
    return Place(new QLineEdit(text, parent), name, x, y, width, height);
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& text, int x, int y, int width, bool checked)
{
    auto* box = Place(new QCheckBox(text, parent), name, x, y, width, 17);
    box->setChecked(checked);
    return box;
}

QRadioButton* Radio(QWidget* parent, const char* name, const QString& text, int x, int y, int width, bool checked)
{
    auto* radio = Place(new QRadioButton(text, parent), name, x, y, width, 17);
    radio->setChecked(checked);
    return radio;
}

QFrame* Panel(QWidget* parent, const char* name, int x, int y, int width, int height)
{
    auto* panel = Place(new QFrame(parent), name, x, y, width, height);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    // Panels are opaque: a panel laid over others (the mode panels) hides what is below.
    panel->setAutoFillBackground(true);
    return panel;
}

QFrame* Bevel(QWidget* parent, int x, int y, int width, int height)
{
    auto* bevel = Place(new QFrame(parent), nullptr, x, y, width, height);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setAttribute(Qt::WA_TransparentForMouseEvents);
    return bevel;
}

Lamp* CircleLamp(QWidget* parent, const char* name, const QString& caption, int x, int y)
{
    auto* lamp = Place(new Lamp(Lamp::Shape::Circle, colour::ButtonFace, parent), name, x, y, 12, 12);
    Label(parent, nullptr, caption, x + 20, y - 1);
    return lamp;
}

Lamp* RectangleLamp(QWidget* parent, const char* name, uint32_t colour, int x, int y, int width, int height)
{
    return Place(new Lamp(Lamp::Shape::Rectangle, colour, parent), name, x, y, width, height);
}

}  // namespace tv82::ui::kit
