/*
 * Builds the engineering dialog at fixed pixel positions, one build function for each area, and
 * names the controls by the part of their surface names after the dot, so "Testform.back" becomes
 * "back". The buttons made here get a name and a place but no handler. The response list shows
 * lines held outside the dialog. When the dialog ends, done hands over to the tests object, which
 * puts the instrument and the setup in order.
 */
#include "service/ui/EngineeringWindow.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstring>

#include "service/EngineeringTests.h"
#include "service/ui/LineListView.h"
#include "widgets/WidgetKit.h"

namespace tv82::ui {

namespace testformkit {

namespace {
constexpr int ReadOutCaptionPx = 84;
constexpr int ReadOutFieldPx = 64;
constexpr int ReadOutHeightPx = 18;
}  // namespace

// Returns a pointer into surfaceName, not a copy, so the name must stay alive while the result is
// used. Without a dot the whole name is returned.
const char* ControlName(const char* surfaceName)
{
    const char* dot = std::strchr(surfaceName, '.');
    return dot != nullptr ? dot + 1 : surfaceName;
}

// The parent owns the group; controls placed in it take their positions from its top left corner,
// not the window's.
QGroupBox* Group(QWidget* parent, const QString& caption, int x, int y, int width, int height)
{
    auto* group = new QGroupBox(caption, parent);
    group->setGeometry(x, y, width, height);
    return group;
}

// Lays out caption, sunken field and unit in one row: at x = 10 the field runs from 94 to 158 and
// the unit starts at 164. The field starts empty, and a null unit leaves out the last label.
void ReadOut(QWidget* parent, const char* caption, const char* name, const char* unit, int x, int y)
{
    kit::Label(parent, nullptr, QString::fromLatin1(caption), x, y + 1);
    QLabel* field = kit::Field(parent, ControlName(name), QString(), x + ReadOutCaptionPx, y, ReadOutFieldPx,
                               ReadOutHeightPx);
    field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (unit != nullptr)
        kit::Label(parent, nullptr, QString::fromLatin1(unit), x + ReadOutCaptionPx + ReadOutFieldPx + 6,
                   y + 1);
}

}  // namespace testformkit

using namespace testformkit;

namespace {

constexpr int WidthPx = 931;
constexpr int HeightPx = 590;
constexpr int FontPixels = 12;
constexpr int FixedFontPixels = 12;
constexpr int ResponseLineHeightPx = 15;

QFont FixedPitchFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Sized in pixels like the fixed geometry around it, so that the text keeps its proportion to
    // the controls.
    font.setPixelSize(FixedFontPixels);
    return font;
}

}  // namespace

TTestform::TTestform(EngineeringTests& tests, BoundedLineList& responses, QWidget* parent)
    : QDialog(parent), tests_(tests)
{
    setObjectName(QString::fromLatin1(testform::Window));
    setWindowTitle(QString::fromLatin1(testform::Caption));
    setFixedSize(WidthPx, HeightPx);
    // Modal, so the program's other windows take no input while this one is open.
    setModal(true);
    kit::SetFont(this, FontPixels);

    buildStringHandling(responses);
    buildCommands();
    buildMeasurements();
    buildCalibration();
    buildWindowButtons();
    // Built last, because a later sibling lies above earlier ones: when shown, the panel covers x
    // 516 to 923 and y 8 to 582, and with it the window buttons.
    buildTransferPanel();

    // Return in a field must never press a button: some switch the RF output on.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        // Push buttons in a QDialog are auto-default from the start, so both properties have to be
        // cleared. The search goes down into groups and panels but finds only buttons that exist
        // already, so the loop must follow the build calls.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

void TTestform::buildStringHandling(BoundedLineList& responses)
{
    QGroupBox* group = Group(this, QStringLiteral("I2C String Handling"), 8, 8, 500, 574);
    auto* command = new QComboBox(group);
    command->setObjectName(QString::fromLatin1(ControlName(testform::CommandBox)));
    command->setEditable(true);
    // The history is the core's: typing Return adds nothing to it.
    command->setInsertPolicy(QComboBox::NoInsert);
    command->setGeometry(12, 24, 330, 24);
    command->setFont(FixedPitchFont());

    const int buttonX = 356;
    const int buttonWidth = 132;
    kit::Button(group, ControlName(testform::SendI2c), QStringLiteral("Send I2C String"), buttonX, 24,
                buttonWidth);
    kit::Button(group, ControlName(testform::ProcessSend), QStringLiteral("Process Send"), buttonX, 54,
                buttonWidth);
    kit::Button(group, ControlName(testform::I2cRead), QStringLiteral("I2C Read"), buttonX, 84, buttonWidth);
    kit::Button(group, ControlName(testform::ProcessRead), QStringLiteral("Process Read"), buttonX, 114,
                buttonWidth);
    kit::Button(group, ControlName(testform::ClearResponses), QStringLiteral("Clear Responses"), buttonX, 144,
                buttonWidth);

    kit::Label(group, ControlName(testform::Response), QString::fromLatin1(testform::ResponseDesign), 12, 60);
    kit::Label(group, ControlName(testform::BytesRead), QString::fromLatin1(testform::BytesReadDesign), 12,
               82);
    kit::Label(group, ControlName(testform::UsbHandle), QString::fromLatin1(testform::UsbHandleDesign), 12,
               104);
    kit::Heading(group, ControlName(testform::SlaveAddress), QStringLiteral("I2C Slave Address"), 12, 126,
                 12);

    // The view works on the list passed in, so lines added to that list need no copying into a
    // widget here.
    auto* list = new LineListView(responses, {ResponseLineHeightPx, 0, false}, group);
    list->setObjectName(QString::fromLatin1(ControlName(testform::Responses)));
    list->setFont(FixedPitchFont());
    list->setGeometry(12, 176, 476, 386);
}

void TTestform::buildTransferPanel()
{
    QFrame* panel = kit::Panel(this, ControlName(testform::TransferPanel), 516, 8, 407, 574);
    kit::Heading(panel, nullptr, QStringLiteral("File Transfer"), 10, 8);
    auto* text = new QPlainTextEdit(panel);
    text->setObjectName(QString::fromLatin1(ControlName(testform::TransferText)));
    text->setGeometry(10, 30, 387, 496);
    text->setFont(FixedPitchFont());
    // Without wrapping, a row on the screen is one line of the text, however long it is.
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    kit::Button(panel, ControlName(testform::SendThisData), QStringLiteral("Send This Data"), 10, 538, 130);
    kit::Button(panel, ControlName(testform::CloseTransfer), QStringLiteral("Close"), 267, 538, 130);
    // A child hidden explicitly stays hidden when its window is shown, so the panel does not
    // appear with the dialog.
    panel->hide();
}

void TTestform::buildWindowButtons()
{
    const int x = 772;
    const int width = 151;
    // These buttons end at 772 + 151 = 923, the right edge of the transfer panel, and lie beneath
    // it while it is open.
    kit::Button(this, ControlName(testform::FileTransfer), QStringLiteral("File Transfer"), x, 472, width);
    kit::Button(this, ControlName(testform::Enumerate), QStringLiteral("Enumerate all USB Devices"), x, 500,
                width);
    kit::Button(this, ControlName(testform::Reset), QStringLiteral("Reset"), x, 528, width);
    kit::Button(this, ControlName(testform::Back), QStringLiteral("Back"), x, 557, width);
}

// However the window goes (its frame, Escape, "Back"), the output and the logging go off.
void TTestform::done(int result)
{
    QDialog::done(result);
    // Guarded keeps an error in FormClose from escaping into Qt's event handling, and switches the
    // output off if one occurs.
    tests_.Guarded([this] { tests_.FormClose(); });
}

}  // namespace tv82::ui
