// The bottom panel: the conventional and enhanced test rows with their run buttons,
// the workflow arrow, DWELL and STOP, and the test mode buttons.
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include "app/ui/MainWindow.h"
#include "app/ui/RoundedFrame.h"
#include "app/ui/SymbolLabel.h"
#include "records/Colours.h"
#include "widgets/WidgetKit.h"

namespace tv82::ui {

namespace {
QPushButton* RunButton(QWidget* parent, const char* name, const QString& text, int x, int y, int width, int height)
{
    QPushButton* button = kit::Button(parent, name, text, x, y, width, height);
    kit::SetFont(button, 13, true);
    return button;
}

// A test type's caption: bold name and "Test" on the first line, the input on the next two.
void TestTypeCaption(QWidget* parent, const char* nameLabel, const QString& name, const char* testLabel,
                     const char* firstLine, const QString& first, const char* secondLine, const QString& second, int y)
{
    QLabel* title = kit::Heading(parent, nameLabel, name, 14, y);
    kit::Heading(parent, testLabel, QStringLiteral("Test"), 14 + title->width(), y);
    kit::Label(parent, firstLine, first, 14, y + 16);
    kit::Label(parent, secondLine, second, 14, y + 30);
}
}  // namespace

void TTV82Screen::buildBottomPanel(QWidget* client)
{
    QFrame* bottom = kit::Panel(client, "Panel2", 4, 592, 964, 112);
    // The two test-type frames stand apart, each holding its TEST button well inside.
    new RoundedFrame(6, 3, 434, 51, bottom);
    new RoundedFrame(6, 57, 434, 51, bottom);
    new RoundedFrame(540, 3, 418, 105, bottom);

    TestTypeCaption(bottom, "Label81", QStringLiteral("Conventional "), "Label112", "Label82",
                    QStringLiteral("(RF Input from Calibration "), "Label111", QStringLiteral("Fixture or Calibrated Probe)"),
                    8);
    TestTypeCaption(bottom, "Label83", QStringLiteral("Enhanced "), "Label113", "Label84",
                    QStringLiteral("(Feedback via Enhanced CDN and "), "Label114",
                    QStringLiteral("DC Input or Calibrated Probe)"), 60);

    RunButton(bottom, "Button2", QStringLiteral("PRE-SCAN"), 248, 16, 78, 30)->setEnabled(false);
    auto* arrow = new SymbolLabel(QStringLiteral("6"), bottom);
    arrow->setObjectName(QStringLiteral("Label79"));
    QFont symbols(QStringLiteral("DejaVu Sans"));
    symbols.setPixelSize(26);
    symbols.setBold(true);
    arrow->setFont(symbols);
    kit::SetTextColour(arrow, colour::Red);
    arrow->setGeometry(328, 12, 34, 36);
    arrow->setAlignment(Qt::AlignCenter);
    RunButton(bottom, "Button15", QStringLiteral("TEST"), 364, 16, 64, 30)->setEnabled(false);
    RunButton(bottom, "Button1", QStringLiteral("TEST"), 364, 64, 64, 30)->setEnabled(false);
    RunButton(bottom, "Button10", QStringLiteral("DWELL"), 444, 16, 84, 36)->setEnabled(false);
    QPushButton* stop = RunButton(bottom, "Button16", QStringLiteral("STOP"), 444, 56, 84, 36);
    stop->setEnabled(false);
    // Escape presses STOP at once, whatever has the focus in the window; like a click, it
    // acts only while STOP is enabled.
    stop->setToolTip(QStringLiteral("Stops the run (Esc)"));
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, stop, &QAbstractButton::click);

    RunButton(bottom, "Button6", QStringLiteral("STANDARD "), 550, 16, 94, 36);
    // SINGLE serves the enhanced test only; the program starts with the conventional type.
    RunButton(bottom, "Button4", QStringLiteral("SINGLE "), 650, 16, 94, 36)->setEnabled(false);
    RunButton(bottom, "Button3", QStringLiteral("CUSTOM "), 750, 16, 94, 36);
    kit::Heading(bottom, "Label85", QStringLiteral("TEST"), 864, 20);
    kit::Heading(bottom, "Label86", QStringLiteral("MODE"), 904, 20);
    RunButton(bottom, "Button7", QStringLiteral("REPORT RESULTS SCREEN"), 550, 64, 294, 34);
    RunButton(bottom, "Button5", QStringLiteral("EUT Settings"), 860, 64, 94, 34);
}

}  // namespace tv82::ui
