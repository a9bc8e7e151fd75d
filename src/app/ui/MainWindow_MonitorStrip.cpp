// The monitor strip under the setup panel: mode, file name, frequency, elapsed time,
// stress level and channel status read-outs, and the graph's Range selector; and the
// run's progress read-out above the panels.
#include <QLabel>

#include "app/ui/MainWindow.h"
#include "records/Colours.h"
#include "widgets/DisplayText.h"
#include "widgets/RadioGroup.h"
#include "widgets/WidgetKit.h"

namespace tv82::ui {

namespace {
// A read-out value: navy, bold, 16 px.
QLabel* Value(QWidget* parent, const char* name, const QString& text, int x, int y, int width)
{
    QLabel* value = kit::Field(parent, name, text, x, y, width, 20);
    kit::SetFont(value, 16, true);
    kit::SetTextColour(value, colour::Navy);
    return value;
}

void Group(QWidget* parent, const QString& caption, int x, int width)
{
    kit::Bevel(parent, x, 30, width, 64);
    QLabel* label = kit::Field(parent, nullptr, caption, x, 96, width, 18);
    label->setAlignment(Qt::AlignCenter);
}
}  // namespace

void TTV82Screen::buildMonitorStrip(QWidget* client)
{
    QFrame* strip = kit::Panel(client, "Panel4", 4, 468, 964, 120);
    kit::Heading(strip, nullptr, QStringLiteral("MONITOR"), 8, 7);
    kit::Label(strip, nullptr, QStringLiteral("Mode"), 96, 7);
    Value(strip, "Label46", QString(), 136, 4, 300);
    // "File : " and the name of the results file, as the file system spells it.
    MarkFileSystemText(Value(strip, "Label50", QString(), 444, 4, 320));

    Group(strip, QStringLiteral("Frequency"), 6, 162);
    kit::Label(strip, nullptr, QStringLiteral("Current"), 12, 38);
    Value(strip, "Label66", QString(), 66, 36, 64)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    kit::Label(strip, nullptr, QStringLiteral("MHz"), 134, 38);
    kit::Label(strip, nullptr, QStringLiteral("Modulation"), 12, 70);
    Value(strip, "Label71", QStringLiteral("None"), 84, 68, 80);

    Group(strip, QStringLiteral("Elapsed Time"), 172, 162);
    kit::Label(strip, nullptr, QStringLiteral("Dwell "), 178, 38);
    Value(strip, "Label70", QString(), 218, 36, 64)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    kit::Label(strip, nullptr, QStringLiteral("Secs"), 290, 38);
    kit::Label(strip, nullptr, QStringLiteral("Total "), 178, 70);
    Value(strip, "Label67", QString(), 218, 68, 96);

    Group(strip, QStringLiteral("Stress Level"), 338, 162);
    kit::Label(strip, nullptr, QStringLiteral("Target"), 344, 38);
    Value(strip, "Label68", QString(), 390, 36, 64)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    kit::Label(strip, nullptr, QStringLiteral("Volts"), 460, 38);
    kit::Label(strip, nullptr, QStringLiteral("Actual"), 344, 70);
    Value(strip, "Label69", QString(), 390, 68, 64)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    kit::Label(strip, nullptr, QStringLiteral("Volts"), 460, 70);

    Group(strip, QStringLiteral("Status"), 504, 266);
    kit::Label(strip, "Label58", QStringLiteral("A "), 508, 36);
    kit::RectangleLamp(strip, "Shape12", colour::Lime, 600, 36, 29, 17);
    kit::Label(strip, "Label60", QStringLiteral("B "), 652, 36);
    kit::RectangleLamp(strip, "Shape14", colour::Lime, 736, 36, 29, 17);
    kit::Label(strip, "Label59", QStringLiteral("C "), 508, 68);
    kit::RectangleLamp(strip, "Shape13", colour::Lime, 600, 68, 29, 17);
    kit::Label(strip, "Label65", QStringLiteral("D "), 652, 68);
    kit::RectangleLamp(strip, "Shape15", colour::Lime, 736, 68, 29, 17);

    auto* range = new RadioGroup(QStringLiteral("Range"),
                                 {QStringLiteral("100kHz - 250MHz"), QStringLiteral("100kHz - 10MHz"),
                                  QStringLiteral("  1MHz - 250MHz"), QStringLiteral("Sweep")},
                                 1, strip);
    range->setObjectName(QStringLiteral("RadioGroup2"));
    range->setGeometry(780, 8, 176, 104);
    range->setItemIndex(0);

    // A run's progress reads across the free top right of the setup and report panels,
    // above both, so it stays in view whichever of them the operator looks at.
    QLabel* progress = Value(client, "RunProgress", QString(), 408, 38, 552);
    progress->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    progress->setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace tv82::ui
