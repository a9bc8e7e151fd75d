/*
 * Builds the EUT settings dialog at fixed pixel positions: a panel with a table-driven row per
 * channel, the default and limit colour controls below the rows, and Cancel and Accept under the
 * panel. No clicks are connected and no settings are read here; the controls start with blank
 * fields and preset swatch colours, and are reached by their object names.
 */
#include "display/ui/EutSettingsWindow.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

#include "display/DisplayWindows.h"
#include "records/Colours.h"
#include "widgets/DisplayText.h"
#include "widgets/WidgetKit.h"

namespace tv82::ui {

namespace {

constexpr int SwatchWidth = 48;
constexpr int SwatchHeight = 25;

// One channel's object names and the y position its controls share. The numbers in the names
// follow no regular step, so they are listed, not computed.
struct ChannelRow {
    int top;
    const char* name;
    const char* low;
    const char* high;
    const char* colourButton;
    const char* swatch;
};

// Rows are 40 pixels apart. A fifth would fall at 244, on top of the Limit Colour button and its
// swatch.
constexpr ChannelRow Rows[] = {
    {84, "Edit30", "Edit28", "Edit29", "Button27", "Shape22"},
    {124, "Edit31", "Edit34", "Edit35", "Button28", "Shape23"},
    {164, "Edit32", "Edit36", "Edit37", "Button29", "Shape24"},
    {204, "Edit33", "Edit38", "Edit39", "Button30", "Shape25"},
};

// Buttons in a QDialog are auto-default unless told otherwise, and Enter in an edit field would
// then click one of them.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, int x, int y, int width = 75)
{
    QPushButton* button = kit::Button(parent, name, caption, x, y, width);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

Tanalform::Tanalform(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(displaywindow::EutSettings));
    setWindowTitle(QStringLiteral("Corvane Divirozoduv Ltd - TV82-I-C  EUT Settings"));
    setFixedSize(524, 428);
    kit::SetFont(this, 12);

    QFrame* panel = kit::Panel(this, "Anpanel", 18, 12, 481, 337);
    kit::Heading(panel, nullptr, QStringLiteral("EUT Settings"), 16, 12, 16);
    kit::Bevel(panel, 12, 40, 457, 196);
    kit::Label(panel, nullptr, QStringLiteral("Name"), 28, 56);
    kit::Label(panel, nullptr, QStringLiteral("Low"), 144, 60);
    kit::Label(panel, nullptr, QStringLiteral("Limit"), 176, 60);
    kit::Label(panel, nullptr, QStringLiteral("High"), 232, 60);
    kit::Label(panel, nullptr, QStringLiteral("Limit"), 264, 60);
    kit::Label(panel, nullptr, QStringLiteral("Display"), 408, 44);
    kit::Label(panel, nullptr, QStringLiteral("Colour"), 404, 60);
    for (const ChannelRow& row : Rows) {
        MarkOperatorText(kit::Edit(panel, row.name, QString(), 24, row.top, 80));
        kit::Edit(panel, row.low, QString(), 140, row.top, 60);
        kit::Edit(panel, row.high, QString(), 232, row.top, 60);
        Button(panel, row.colourButton, QStringLiteral("Colour"), 328, row.top);
        // Lime is only the starting colour, the same for each channel.
        kit::RectangleLamp(panel, row.swatch, colour::Lime, 408, row.top, SwatchWidth, SwatchHeight);
    }
    Button(panel, "Button3", QStringLiteral("Default Settings"), 24, 248, 129);
    Button(panel, "Button25", QStringLiteral("Limit Colour"), 308, 244);
    kit::RectangleLamp(panel, "Shape21", colour::ButtonFace, 408, 244, SwatchWidth, SwatchHeight);

    Button(this, "Button2", QStringLiteral("Cancel"), 336, 360);
    Button(this, "Button1", QStringLiteral("Accept"), 424, 360);
}

}  // namespace tv82::ui
