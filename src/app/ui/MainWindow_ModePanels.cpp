// The panels that cover the Standard fields in the other two modes: the single-frequency
// panel Panel8 and the custom panel Custompanel with its breakpoint grid.
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "app/ui/MainWindow.h"
#include "records/TestSetup.h"
#include "widgets/ControlProperties.h"
#include "widgets/WidgetKit.h"

namespace tv82::ui {

namespace {
// The header and the data rows share this height, so the grid reads as one even table. In the 234
// px high grid that leaves room for about twelve lines, header included (12 * 19 = 228); the rest
// is reached by scrolling.
constexpr int CustomGridRowHeightPx = 19;

// Places one line of a panel in fixed columns: caption at x 8, edit box from 106 to 162, unit at
// 166. The labels sit 3 px lower than the box so that their text lines up with the text inside it.
// The name goes to the edit box alone, and an empty unit creates no label.
void Row(QWidget* parent, const QString& caption, const char* name, const QString& text, const QString& unit, int y)
{
    kit::Label(parent, nullptr, caption, 8, y + 3);
    kit::Edit(parent, name, text, 106, y, 56);
    if (!unit.isEmpty()) kit::Label(parent, nullptr, unit, 166, y + 3);
}

// An up or down arrow button; each click acts once.
void StepButton(QWidget* parent, const char* name, bool up, int x, int y)
{
    QPushButton* button = kit::Button(parent, name, up ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC"), x, y, 26, 21);
    button->setAutoRepeat(false);
}
}  // namespace

// The arrow buttons take the y of the Step row they stand beside, 40 or 104, so moving a row means
// moving its pair too. Down starts at 203 and up at 229, which is 203 plus the button width of 26,
// so the two touch without overlapping.
void TTV82Screen::buildSingleFrequencyPanel(QWidget* setup)
{
    QFrame* panel = kit::Panel(setup, "Panel8", 1, 24, 258, 284);
    Row(panel, QStringLiteral("Target"), "Edit6", QStringLiteral("100"), QStringLiteral("MHz"), 12);
    Row(panel, QStringLiteral("Step"), "Edit8", QStringLiteral("2.0"), QStringLiteral("MHz"), 40);
    StepButton(panel, "BitBtn2", false, 203, 40);
    StepButton(panel, "BitBtn1", true, 229, 40);
    Row(panel, QStringLiteral("Level"), "Edit14", QStringLiteral("5.0"), QStringLiteral("Volts"), 76);
    Row(panel, QStringLiteral("Step"), "Edit21", QStringLiteral("0.1"), QStringLiteral("Volts"), 104);
    StepButton(panel, "BitBtn4", false, 203, 104);
    StepButton(panel, "BitBtn3", true, 229, 104);
    kit::Check(panel, "CheckBox4", QStringLiteral("Use Auto Increase"), 8, 140, 160, false);
    Row(panel, QStringLiteral("Start Level"), "Edit10", QStringLiteral("0.0"), QStringLiteral("Volts"), 164);
    Row(panel, QStringLiteral("End Level"), "Edit12", QStringLiteral("0.0"), QStringLiteral("Volts"), 192);
    Row(panel, QStringLiteral("Level Step Size"), "Edit11", QStringLiteral("0.0"), QStringLiteral("Volts"), 220);
    Row(panel, QStringLiteral("Dwell Time"), "Edit9", QStringLiteral("3"), QStringLiteral("Seconds"), 248);
    // Hidden explicitly, so that showing the setup panel later does not bring this one up with it.
    panel->hide();
}

// This panel ends at y 274 (32 + 242), above the Stress row that buildStandardFields puts at 280,
// so that row stays in view in this mode. Panel8 reaches down to 308 and covers it.
void TTV82Screen::buildCustomPanel(QWidget* setup)
{
    QFrame* panel = kit::Panel(setup, "Custompanel", 16, 32, 244, 242);
    // Every entry of the table has a row of its own under the "MHz" / "Volts" header,
    // which stays in view while the rows scroll.
    auto* grid = new QTableWidget(CustomEntries, 2, panel);
    grid->setObjectName(QStringLiteral("StringGrid1"));
    grid->setProperty(HeaderRowProperty, true);
    grid->setGeometry(4, 4, 152, 234);
    grid->setHorizontalHeaderLabels({QStringLiteral("MHz"), QStringLiteral("Volts")});
    QHeaderView* header = grid->horizontalHeader();
    header->setFixedHeight(CustomGridRowHeightPx);
    // A clickable header would select a whole column when pressed.
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    grid->verticalHeader()->hide();
    // The vertical header still sets the row height while it is hidden, so this takes effect
    // although no row numbers show.
    grid->verticalHeader()->setDefaultSectionSize(CustomGridRowHeightPx);
    // Two columns of 66 take 132 of the 152 px, leaving 20 for the frame and the vertical scroll
    // bar.
    grid->setColumnWidth(0, 66);
    grid->setColumnWidth(1, 66);
    grid->setToolTip(QStringLiteral("Use Tab + Alt Tab Keys"));
    kit::Label(panel, nullptr, QStringLiteral("Step"), 164, 12);
    kit::Edit(panel, "Edit1", QStringLiteral("5"), 164, 30, 52);
    kit::Label(panel, nullptr, QStringLiteral("%"), 220, 33);
    kit::Label(panel, nullptr, QStringLiteral("Dwell "), 164, 68);
    kit::Edit(panel, "Edit3", QStringLiteral("5.0"), 164, 86, 52);
    kit::Label(panel, nullptr, QStringLiteral("(secs)"), 164, 110);
    panel->hide();
}

}  // namespace tv82::ui
