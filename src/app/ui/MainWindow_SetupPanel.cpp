// The setup panel: heading, the Standard fields, the EUT and modulation choices, the
// status/error panel and the monitor area with its buttons and channel boxes.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "app/ui/MainWindow.h"
#include "display/ui/ImageBox.h"
#include "records/Colours.h"
#include "widgets/RadioGroup.h"
#include "widgets/WidgetKit.h"

namespace tv82::ui {

namespace {
// One labelled field: caption, edit box, unit.
void FieldRow(QWidget* parent, const char* name, const QString& caption, const QString& text, const QString& unit,
              int y)
{
    // The columns here are wider than those of the mode panels: the box runs from 88 to 168 and
    // the unit starts at 176. The 3 px offset lines the label text up with the text in the box.
    kit::Label(parent, nullptr, caption, 24, y + 3);
    kit::Edit(parent, name, text, 88, y, 80);
    if (!unit.isEmpty()) kit::Label(parent, nullptr, unit, 176, y + 3);
}
}  // namespace

// The order of these calls sets the stacking, because a child widget created later lies above its
// earlier siblings. The two mode panels therefore come last: built before the Standard fields,
// they would appear underneath them when shown. Both start hidden, so the Standard fields are what
// shows first. The report panel has this same position and size and starts hidden as well.
void TTV82Screen::buildSetupPanel(QWidget* client)
{
    QFrame* setup = kit::Panel(client, "setuppanel", 108, 32, 860, 432);
    kit::Heading(setup, "Label16", QStringLiteral("STANDARD SETTINGS"), 8, 6, 16);
    buildStandardFields(setup);
    buildEutAndModulation(setup);
    buildErrorPanel(setup);
    buildMonitorArea(setup);
    buildSingleFrequencyPanel(setup);
    buildCustomPanel(setup);
}

void TTV82Screen::buildStandardFields(QWidget* setup)
{
    // The bevel is created before the fields so that they lie above it.
    kit::Bevel(setup, 8, 32, 252, 274);
    FieldRow(setup, "Edit2", QStringLiteral("Start"), QStringLiteral("50"), QStringLiteral("MHz"), 48);
    FieldRow(setup, "Edit4", QStringLiteral("Finish"), QStringLiteral("100"), QStringLiteral("MHz"), 80);
    FieldRow(setup, "Stepedit", QStringLiteral("Step"), QStringLiteral("5"), QStringLiteral("%"), 112);
    FieldRow(setup, "Edit7", QStringLiteral("Dwell "), QStringLiteral("5.0"), QStringLiteral("(secs)"), 144);
    // Set apart from the rows above, which are 32 px from one to the next, so that it falls below
    // the bottom edge of Custompanel at y 274.
    FieldRow(setup, "Edit5", QStringLiteral("Stress"), QStringLiteral("5"), QStringLiteral("Volts"), 280);
    // The estimate lies below both mode panels, which end at 308 and 274, and so is not covered by
    // either.
    kit::Label(setup, nullptr, QStringLiteral("Estimated Time"), 16, 324);
    QLabel* estimate = kit::Field(setup, "Label55", QStringLiteral("00:00"), 120, 321, 100, 20);
    kit::SetFont(estimate, 16, true);
    kit::SetTextColour(estimate, colour::Navy);
}

// The two radio groups start on their first item, Off. The modulation buttons have a group box as
// their parent, which makes them exclusive among themselves without affecting radio buttons
// elsewhere on the panel.
void TTV82Screen::buildEutAndModulation(QWidget* setup)
{
    auto* status = new RadioGroup(QStringLiteral("EUT Status"),
                                  {QStringLiteral("Off"), QStringLiteral("Halt"), QStringLiteral("Continue")}, 1, setup);
    status->setObjectName(QStringLiteral("EUTstatus"));
    status->setGeometry(264, 32, 132, 84);
    status->setItemIndex(0);
    auto* prompt = new RadioGroup(QStringLiteral("EUT Prompt"),
                                  {QStringLiteral("Off"), QStringLiteral("Pulse"), QStringLiteral("On")}, 1, setup);
    prompt->setObjectName(QStringLiteral("EUTprompt"));
    prompt->setGeometry(404, 32, 132, 84);
    prompt->setItemIndex(0);

    auto* modulation = new QGroupBox(QStringLiteral("Modulation"), setup);
    modulation->setObjectName(QStringLiteral("ModulationGroup"));
    modulation->setGeometry(264, 124, 272, 92);
    kit::Radio(modulation, "ModulationNone", QStringLiteral("None"), 16, 22, 100, true);
    kit::Radio(modulation, "Modulation1Hz", QStringLiteral("1Hz"), 16, 44, 100, false);
    kit::Radio(modulation, "Modulation20Hz", QStringLiteral("20Hz"), 16, 66, 100, false);
    kit::Radio(modulation, "Modulation200Hz", QStringLiteral("200Hz"), 144, 22, 100, false);
    kit::Radio(modulation, "Modulation1kHz", QStringLiteral("1kHz"), 144, 44, 100, false);
    // The text matches the None button checked above; change both together if the starting choice
    // changes. The label belongs to the setup panel, not to the group box, so its coordinates are
    // the panel's: y 222 is 6 px below the group's bottom edge at 216.
    QLabel* depth = kit::Field(setup, "ModulationDepth", QStringLiteral("No Modulation"), 264, 222, 272, 20);
    depth->setAlignment(Qt::AlignCenter);
    kit::SetFont(depth, 13, true);
}

// At first the panel is green and shows just the line asking for a transducer. The ERROR heading,
// the message text and the Clear button are created here but hidden, ready to be shown by name.
void TTV82Screen::buildErrorPanel(QWidget* setup)
{
    QFrame* panel = kit::Panel(setup, "Panel3", 264, 312, 272, 105);
    // A plain child widget does not paint its own Window colour unless this is set; without it the
    // green below could stay invisible.
    panel->setAutoFillBackground(true);
    // The palette is copied, changed in one role and set again, so the panel's other colours are
    // kept.
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(0, 255, 0));
    panel->setPalette(palette);
    kit::Heading(panel, "Label80", QStringLiteral("ERROR :"), 8, 8)->hide();
    QLabel* text = kit::Field(panel, "Label78", QString(), 72, 8, 192, 38);
    // Long messages wrap within 192 px and start at the top, beside the heading; the field ends at
    // y 46, just above the line at 50.
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    kit::SetFont(text, 13, true);
    text->hide();
    QLabel* cdn = kit::Field(panel, "Label73", QStringLiteral("Load Transducer To Start"), 8, 50, 256, 20);
    cdn->setAlignment(Qt::AlignCenter);
    kit::SetFont(cdn, 13, true);
    kit::Button(panel, "Button12", QStringLiteral("Clear"), 188, 74, 75, 25)->hide();
}

// The image spans x 568 to 848 and the row of three buttons below it fills the same width, ending
// at 752 + 96 = 848. The four channel boxes start checked, so all channels begin as active.
void TTV82Screen::buildMonitorArea(QWidget* setup)
{
    auto* image = new ImageBox(setup);
    image->setObjectName(QStringLiteral("Image2"));
    image->setGeometry(568, 32, 280, 310);
    kit::Button(setup, "Button9", QStringLiteral("Single"), 568, 346, 100, 24);
    kit::Button(setup, "Button14", QStringLiteral("Reset"), 672, 346, 75, 25);
    kit::Button(setup, "Button13", QStringLiteral("Continuous"), 752, 346, 96, 25);
    kit::Check(setup, "CheckBox5", QStringLiteral("Channel A Active"), 568, 376, 120, true);
    kit::Check(setup, "CheckBox6", QStringLiteral("Channel B Active"), 720, 376, 120, true);
    kit::Check(setup, "CheckBox7", QStringLiteral("Channel C Active"), 568, 400, 120, true);
    kit::Check(setup, "CheckBox8", QStringLiteral("Channel D Active"), 720, 400, 120, true);
}

}  // namespace tv82::ui
