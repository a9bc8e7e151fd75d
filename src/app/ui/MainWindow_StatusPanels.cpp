// The left column of lamps (STATUS, EUT, FAULT with "Re Connect") and the title bar.
#include <QLabel>
#include <QPushButton>

#include "app/ui/MainWindow.h"
#include "records/Colours.h"
#include "widgets/WidgetKit.h"

namespace tv82::ui {

// Three panels are stacked with gaps of 4 px: the first ends at 192 and the next starts at 196,
// that one ends at 316 and the last starts at 320. The column ends at 464, level with the bottom
// of the setup and report panels (32 + 432), so a change to one height has to be balanced in the
// others.
void TTV82Screen::buildStatusPanels(QWidget* client)
{
    QFrame* status = kit::Panel(client, "Panel1", 4, 4, 100, 188);
    kit::Heading(status, nullptr, QStringLiteral("STATUS"), 24, 8);
    kit::CircleLamp(status, "Shape1", QStringLiteral("Ready"), 12, 40);
    kit::CircleLamp(status, "shape2", QStringLiteral("Running"), 12, 68);
    kit::CircleLamp(status, "Shape3", QStringLiteral("Settling"), 12, 96);
    kit::CircleLamp(status, "Shape4", QStringLiteral("Modulation"), 12, 124);
    kit::CircleLamp(status, "Shape5", QStringLiteral("Standby"), 12, 152);

    QFrame* eut = kit::Panel(client, "Panel5", 4, 196, 100, 120);
    kit::Heading(eut, "Label4", QStringLiteral("EUT"), 36, 8);
    kit::CircleLamp(eut, "Shape6", QStringLiteral("OK"), 12, 40);
    kit::CircleLamp(eut, "Shape7", QStringLiteral("Fault"), 12, 64);
    kit::CircleLamp(eut, "Shape8", QStringLiteral("Prompt"), 12, 88);

    QFrame* fault = kit::Panel(client, "Panel6", 4, 320, 100, 144);
    kit::Heading(fault, nullptr, QStringLiteral("FAULT"), 28, 8);
    // The names do not follow the order on screen: Shape9 is the bottom lamp, below Shape10 and
    // Shape11. Pick a lamp by its name, not its position.
    kit::CircleLamp(fault, "Shape10", QStringLiteral("Synth."), 12, 40);
    kit::CircleLamp(fault, "Shape11", QStringLiteral("P. A."), 12, 64);
    kit::CircleLamp(fault, "Shape9", QStringLiteral("Hardware"), 12, 88);
    // Created hidden, so the space under the lamps stays empty until the button is shown.
    kit::Button(fault, "Button11", QStringLiteral("Re Connect"), 8, 112, 84, 25)->hide();
}

void TTV82Screen::buildTitleBar(QWidget* client)
{
    QFrame* bar = kit::Panel(client, "Panel7", 108, 4, 860, 25);
    kit::Heading(bar, "Label20", QStringLiteral("TITLE :"), 8, 5);
    // The title field ends at 604 and the right-hand field starts at 620, so a long title cannot
    // run into it.
    QLabel* title = kit::Field(bar, "Label15", QString(), 64, 3, 540, 19);
    kit::SetFont(title, 13, true);
    kit::SetTextColour(title, colour::Green);
    QLabel* clock = kit::Field(bar, "Label14", QString(), 620, 3, 232, 19);
    kit::SetFont(clock, 13, true);
    kit::SetTextColour(clock, colour::Navy);
    // Setting an alignment replaces the vertical part too, so the centring has to be named again.
    clock->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    clock->setToolTip(QStringLiteral("Tempus Fugit"));
}

}  // namespace tv82::ui
