/*
 * Builds a fixed-size dialog and gives its controls the object names that follow the dot in their
 * surface names. The traffic lines are held outside the dialog; a list view shows them through its
 * model, and changes in that model's rows refresh the note on dropped lines. The value fields and
 * buttons get a name and a place here but no handler. Closing the dialog also tells the log.
 */
#include "service/ui/DiagnosticsWindow.h"

#include <QLabel>
#include <cstring>

#include "records/Colours.h"
#include "service/DiagnosticsLog.h"
#include "service/ui/LineListModel.h"
#include "service/ui/LineListView.h"
#include "widgets/SurfaceBinder.h"
#include "widgets/WidgetKit.h"

namespace tv82::ui {

namespace {

constexpr int WidthPx = 334;
constexpr int HeightPx = 371;
constexpr int FontPixels = 12;
constexpr int NoteFontPixels = 11;
constexpr int RowPx = 20;
constexpr int FieldHeightPx = 17;

// The control's own name: the part after "Diagform.".
const char* ControlName(const char* surfaceName)
{
    // The result points into surfaceName and is not a copy; a name without a dot comes back whole.
    const char* dot = std::strchr(surfaceName, '.');
    return dot != nullptr ? dot + 1 : surfaceName;
}

// A caption with its value field to the right, sunken like a read-out.
QLabel* ValueField(QWidget* parent, const char* caption, const char* name, const char* text, int x, int y,
                   int captionWidthPx, int fieldWidthPx)
{
    kit::Label(parent, nullptr, QString::fromLatin1(caption), x, y + 1);
    QLabel* field = kit::Field(parent, ControlName(name), QString::fromLatin1(text), x + captionWidthPx, y,
                               fieldWidthPx, FieldHeightPx);
    field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    field->setIndent(2);
    return field;
}

}  // namespace

TDiagform::TDiagform(DiagnosticsLog& log, BoundedLineList& lines, QWidget* parent)
    : QDialog(parent), log_(log), lines_(lines)
{
    setObjectName(QString::fromLatin1(diagform::Window));
    setWindowTitle(QStringLiteral("Diagnostics"));
    setFixedSize(WidthPx, HeightPx);
    kit::SetFont(this, FontPixels);

    list_ = new LineListView(lines, {diagform::ItemHeightPx, diagform::InitialExtentPx, true}, this);
    list_->setObjectName(QString::fromLatin1(ControlName(diagform::List)));
    list_->setGeometry(8, 8, 318, 202);

    // The note fills the strip between the list, which ends at 210, and the first row of fields at
    // 230. It stays hidden until a change in the model calls showDropped.
    dropped_ = kit::Field(this, "droppednotice", QString(), 8, 211, 318, 15);
    kit::SetFont(dropped_, NoteFontPixels);
    kit::SetTextColour(dropped_, colour::Maroon);
    dropped_->hide();

    const int left = 8;
    const int right = 170;
    int y = 230;
    ValueField(this, "Status", diagform::Status, "", left, y, 72, 76);
    ValueField(this, "Probe Value", diagform::ProbeValue, diagform::ProbeValueDesign, right, y, 76, 80);
    y += RowPx;
    ValueField(this, "DAC Value ", diagform::DacValue, "", left, y, 72, 44);
    // The readback byte shares the row of the DAC value, whose field is therefore narrower: it
    // ends at 124, this one starts at 128 and ends at 156, level with the other fields of the left
    // column.
    kit::Field(this, ControlName(diagform::ReadbackByte), QString(), left + 120, y, 28, FieldHeightPx)
        ->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ValueField(this, "Tx Value ", diagform::TxValue, diagform::TxValueDesign, right, y, 76, 80);
    y += RowPx;
    ValueField(this, "Pre Scan", diagform::PreScan, "", left, y, 72, 76);
    ValueField(this, "Probevolts", diagform::ProbeVolts, diagform::ProbeVoltsDesign, right, y, 76, 80);
    y += RowPx;
    ValueField(this, "Phase", diagform::Phase, "", left, y, 72, 76);
    y += RowPx;
    // Spans both columns: 8 + 72 + 246 gives 326, the right edge of the list and of the right
    // column.
    ValueField(this, "TX String", diagform::TxString, diagform::TxStringDesign, left, y, 72, 246);

    kit::Button(this, ControlName(diagform::HideButton), QStringLiteral("Hide"), 8, 338, 92);
    kit::Button(this, ControlName(diagform::ClearButton), QStringLiteral("Clear List"), 121, 338, 92);
    kit::Button(this, ControlName(diagform::SaveButton), QStringLiteral("Save List"), 234, 338, 92);

    // The dropped count is read again whenever the model's rows change, as nothing here watches
    // the line list itself. With this as context the connections end with the dialog.
    const LineListModel* model = &list_->lines();
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { showDropped(); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { showDropped(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { showDropped(); });
}

// An empty notice hides the label, so the note can also disappear again.
void TDiagform::showDropped()
{
    const std::string notice = DroppedLinesNotice(lines_.dropped(), lines_.capacity());
    dropped_->setText(ToQt(notice));
    dropped_->setVisible(!notice.empty());
}

// However the window goes (its frame, Escape, "Hide"), logging stops with it.
void TDiagform::done(int result)
{
    // The dialog is hidden and has its result before the log is told.
    QDialog::done(result);
    log_.FormClose();
}

}  // namespace tv82::ui
