/*
 * Builds the colour dialog from a table of button names, captions and positions; it connects no
 * clicks itself.
 */
#include "display/ui/ScreenColoursWindow.h"

#include <QPushButton>

#include "display/DisplayWindows.h"
#include "widgets/WidgetKit.h"

namespace tv82::ui {

namespace {
constexpr int ButtonWidth = 88;
constexpr int ButtonHeight = 24;
}  // namespace

// CustomizeWindowHint switches off the default title bar hints, so only the title that is asked
// for remains.
Tscrncol::Tscrncol(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QString::fromLatin1(displaywindow::ScreenColours));
    setWindowTitle(QStringLiteral("Screen and Trace Colours"));
    setFixedSize(436, 190);
    kit::SetFont(this, 12);

    kit::Bevel(this, 12, 8, 412, 129);
    struct Design {
        const char* name;
        const char* caption;
        int x;
        int y;
    };
    // Columns are 100 pixels apart, which leaves 12 between buttons 88 wide. Accept sits at y 148,
    // below the bevel's end at 8 + 129 = 137.
    const Design buttons[] = {
        {"Button2", "Grid", 24, 16},        {"Button3", "Border", 124, 16},     {"Button7", "Achieved", 224, 16},
        {"Button6", "Target", 324, 16},     {"Button1", "Channel 1", 24, 48},   {"Button11", "Channel 2", 124, 48},
        {"Button12", "Channel 3", 224, 48}, {"Button13", "Channel 4", 324, 48}, {"Button8", "Pre-Scan", 224, 84},
        {"Button9", "Default", 324, 84},    {"Button10", "Accept", 336, 148},
    };
    for (const Design& b : buttons)
        kit::Button(this, b.name, QString::fromLatin1(b.caption), b.x, b.y, ButtonWidth, ButtonHeight)
            ->setAutoDefault(false);
}

}  // namespace tv82::ui
