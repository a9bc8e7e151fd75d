/*
 * Builds the information window at fixed pixel positions: title and notes on the left, the
 * calibration plot with its labels on the right, and the buttons along the bottom. The plot box
 * starts empty and is filled from outside, through its object name or plotBox().
 */
#include "display/ui/InformationWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "display/CalibrationPlot.h"
#include "display/DisplayWindows.h"
#include "display/Information.h"
#include "display/ui/ImageBox.h"
#include "records/Colours.h"
#include "widgets/DisplayText.h"
#include "widgets/WidgetKit.h"

namespace tv82::ui {

namespace {

// The buttons share one row at y 280. Auto-default is off so that Enter in the title field does
// not click one.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, int x, int width)
{
    QPushButton* button = kit::Button(parent, name, caption, x, 280, width, 22);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TInfo::TInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(displaywindow::Information));
    setWindowTitle(QString::fromLatin1(info::Caption));
    setFixedSize(801, 314);
    kit::SetFont(this, 12);

    kit::Heading(this, nullptr, QStringLiteral("Title"), 32, 24, 12);
    QLineEdit* title = kit::Edit(this, "Edit1", QString(), 72, 20, 405);
    title->setFrame(false);
    MarkOperatorText(title);
    kit::Heading(this, nullptr, QStringLiteral("Notes"), 20, 68, 12);
    // Made without a kit helper, so its object name is set by hand.
    auto* notes = new QPlainTextEdit(this);
    notes->setObjectName(QStringLiteral("Memo1"));
    MarkOperatorText(notes);
    notes->setGeometry(20, 88, 448, 160);
    notes->setFrameShape(QFrame::NoFrame);
    QPalette white = notes->palette();
    white.setColor(QPalette::Base, Qt::white);
    notes->setPalette(white);

    kit::Label(this, "Label13", QString(), 512, 52);
    // Owned by the window as its parent; plot_ only points to it. The drawing hooks look it up as
    // "Info.afbox", so with another object name the plot would stay blank.
    plot_ = new ImageBox(this);
    plot_->setObjectName(QStringLiteral("afbox"));
    plot_->setGeometry(510, 76, CalibrationPlotWidth, CalibrationPlotHeight);
    kit::Field(this, "Label1", QStringLiteral("0.15"), 506, 186, 87, 16);
    kit::Heading(this, "Label2", QStringLiteral("Calibration"), 592, 186, 12);
    // Right-aligned: its right edge stays at the plot's right edge whatever the text.
    QLabel* highest = kit::Field(this, "Label14", QStringLiteral("MHz 1000"), 654, 186, 100, 16);
    // The field ends at 654 + 100 = 754, as does the plot at 510 + 244.
    highest->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QLabel* opened = kit::Heading(this, "Label24", QStringLiteral("Date"), 108, 276, 16);
    kit::SetTextColour(opened, colour::Navy);

    Button(this, "Button2", QStringLiteral("Print"), 16, 75);
    Button(this, "Button3", QStringLiteral("Clear Notes"), 380, 93);
    Button(this, "Button1", QStringLiteral("Accept"), 720, 75);
}

}  // namespace tv82::ui
