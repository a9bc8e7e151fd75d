/*
 * Lays out the input device window at fixed pixel positions. The constructor places the device and
 * mode buttons in two group boxes, then has BuildRow repeat the right-hand side for each of three
 * rows, all lined up on RowTopsPx. Controls that the core drives get an object name through
 * OwnName, so a control without its name cannot be found by that route. Nothing here reacts to a
 * click.
 */
#include "calibration/ui/InputDeviceWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "calibration/CdnControls.h"
#include "calibration/ui/DialogControls.h"
#include "records/Colours.h"
#include "widgets/WidgetKit.h"

namespace tv82::ui {

using namespace deviceform;

namespace {

constexpr int WidthPx = 800;
constexpr int HeightPx = 420;
constexpr int FontPixels = 12;
// The tops of the three rows: CDN, EM clamp, BCI.
constexpr int RowTopsPx[3] = {40, 150, 260};
constexpr int CaptionsX = 336;
constexpr int ListX = 536;
constexpr int ListWidthPx = 252;

QLabel* InfoCaption(QWidget* parent, const char* name, const char* text, int x, int y)
{
    return kit::Label(parent, OwnName(name), QString::fromLatin1(text), x, y);
}

// One row's right-hand side: its captions, its list and its load button.
struct RowDesign {
    const char* noCalibration;
    const char* selectCalibration;
    const char* selectText;
    const char* dataFromFile;
    const char* rfFeedback;
    const char* dcFeedback;  // the CDN row only
    const char* list;
    const char* load;
    const char* loadText;
};

void BuildRow(QWidget* dialog, const RowDesign& row, int top)
{
    InfoCaption(dialog, row.noCalibration, "No Calibration File Required", CaptionsX, top + 2);
    InfoCaption(dialog, row.selectCalibration, row.selectText, CaptionsX, top + 22);
    InfoCaption(dialog, row.dataFromFile, "Data from File", CaptionsX, top + 38);
    InfoCaption(dialog, row.rfFeedback, "RF Feedback", CaptionsX, top + 58);
    if (row.dcFeedback != nullptr) InfoCaption(dialog, row.dcFeedback, "DC Feedback", CaptionsX, top + 74);
    auto* list = new QListWidget(dialog);
    list->setObjectName(QString::fromLatin1(OwnName(row.list)));
    list->setGeometry(ListX, top, ListWidthPx, 64);
    kit::Button(dialog, OwnName(row.load), QString::fromLatin1(row.loadText), ListX, top + 70, ListWidthPx,
                25);
}

}  // namespace

// Each control is created with this dialog or one of its group boxes as parent, so Qt deletes them
// with the dialog and no pointers are kept.
Tdeviceform::Tdeviceform(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(Window));
    setWindowTitle(QString::fromLatin1(Caption));
    setFixedSize(WidthPx, HeightPx);
    kit::SetFont(this, FontPixels);

    auto* devices = new QGroupBox(QStringLiteral("Select Input Device"), this);
    devices->setGeometry(8, 8, 180, 364);
    auto* modes = new QGroupBox(QStringLiteral("Select Mode"), this);
    modes->setGeometry(196, 8, 128, 364);
    // The order must match the Devices names, since both are indexed by 2 * row and 2 * row + 1:
    // row 1 takes entries 2 and 3, the two EM clamp buttons.
    const char* const deviceTexts[] = {"CDN (Standard)", "CDN (Enhanced)", "EM Clamp", "EM Clamp with", "BCI",
                                       "BCI with"};
    for (size_t row = 0; row < 3; ++row) {
        // Positions inside a group box count from the box, which starts at y = 8. Row 1 therefore
        // uses 150 - 8 = 142 to appear level with its list at 150.
        const int top = RowTopsPx[row] - 8;
        CoreRadio(devices, Devices[2 * row], QString::fromLatin1(deviceTexts[2 * row]), 12, top, 160);
        CoreRadio(devices, Devices[2 * row + 1], QString::fromLatin1(deviceTexts[2 * row + 1]), 12, top + 36,
                  160);
        // Second line of the "with" captions above it, as a separate label; the CDN row's captions
        // are complete on one line.
        if (row > 0) kit::Label(devices, nullptr, QStringLiteral("Current Probe"), 30, top + 54);
        CoreRadio(modes, Modes[2 * row], QStringLiteral("Conventional"), 12, top, 110);
        CoreRadio(modes, Modes[2 * row + 1], QStringLiteral("Enhanced"), 12, top + 36, 110);
    }

    kit::Heading(this, OwnName(SelectCalibrationFile), QStringLiteral("Select Calibration File"), CaptionsX,
                 12, 13);
    // The values follow the field order of RowDesign. All fields have the same type, so two
    // swapped entries would still compile.
    const RowDesign rows[] = {
        {CdnNoCalibration, CdnSelectCalibration, "Select CDN Calibration", CdnDataFromFile, CdnRfFeedback,
         CdnDcFeedback, CdnFiles, CdnLoad, "Load New Enhanced CDN Calibration File"},
        {ClampNoCalibration, ClampSelectCalibration, "Select Clamp Calibration", ClampDataFromFile,
         ClampRfFeedback, nullptr, ClampFiles, ClampLoad, "Load New Current Probe Calibration  Data"},
        {BciNoCalibration, BciSelectCalibration, "Select Clamp Calibration", BciDataFromFile, BciRfFeedback,
         nullptr, BciFiles, BciLoad, "Load New Current Probe Calibration  Data"},
    };
    for (size_t row = 0; row < 3; ++row) BuildRow(this, rows[row], RowTopsPx[row]);
    for (int top : RowTopsPx) {
        if (top != RowTopsPx[0]) kit::Bevel(this, CaptionsX - 6, top - 8, WidthPx - CaptionsX - 2, 1);
    }

    // Fills the gap between the group boxes, which end at 372, and the buttons at 392. It takes
    // its place and colour now but starts hidden.
    QLabel* note = kit::Field(this, OwnName(NotSelectableNote), QString::fromLatin1(NotSelectableText), 8,
                              376, WidthPx - 16, 16);
    kit::SetTextColour(note, colour::Red);
    note->hide();

    kit::Button(this, OwnName(ResetAllButton), QStringLiteral("Reset All"), 8, 392, 90);
    kit::Button(this, OwnName(DoneButton), QStringLiteral("Done"), WidthPx - 196, 392, 90);
    kit::Button(this, OwnName(CancelButton), QStringLiteral("Cancel"), WidthPx - 98, 392, 90);
}

}  // namespace tv82::ui
