#include "service/ui/DeviceListWindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include "records/Colours.h"
#include "service/DeviceList.h"
#include "widgets/WidgetKit.h"

namespace tv82::ui {

namespace {
constexpr int GridRows = 10;
// Rows the grid shows at once: whole rows, so that the scroll bar's position is the row
// at the top and its last position shows the last row whole.
constexpr int ShownRows = 7;
constexpr int Columns = 5;
constexpr int RowHeightPx = 24;
constexpr int ColumnWidthsPx[Columns] = {64, 64, 88, 64, 40};
const char* const ColumnCaptions[Columns] = {"No.", "Handle", "Description", "Serial", "Version"};
constexpr int GridX = 12;
}  // namespace

THkeeping::THkeeping(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(devicelist::Window));
    kit::SetFont(this, 13);
    setFixedSize(384, 255);

    int x = GridX + 2;
    for (int column = 0; column < Columns; ++column) {
        kit::Label(this, nullptr, QString::fromLatin1(ColumnCaptions[column]), x + 2, 8);
        x += ColumnWidthsPx[column];
    }
    grid_ = new QTableWidget(GridRows, Columns, this);
    grid_->setObjectName(QStringLiteral("devicegrid"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(RowHeightPx);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->move(GridX, 26);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    // Nine-character serial IDs fit their 64-pixel column whole, padding included.
    grid_->setTextElideMode(Qt::ElideNone);
    kit::SetFont(grid_, 11);

    QLabel* detected = kit::Heading(this, nullptr, QStringLiteral("USB Devices Detected"), GridX, 214);
    kit::SetTextColour(detected, colour::Green);
    QPushButton* accept = kit::Button(this, nullptr, QStringLiteral("Accept"), 296, 216, 75, 25);
    connect(accept, &QPushButton::clicked, this, &QDialog::accept);
}

void THkeeping::showEvent(QShowEvent* event)
{
    for (int column = 0; column < Columns; ++column) grid_->setColumnWidth(column, ColumnWidthsPx[column]);
    // The scroll bar stands right beside the last column, and whole rows fill the grid
    // (sized here, once the style has given the frame and the scroll bar their widths).
    int columnsWidth = 0;
    for (int width : ColumnWidthsPx) columnsWidth += width;
    const int frame = 2 * grid_->frameWidth();
    grid_->resize(columnsWidth + grid_->verticalScrollBar()->sizeHint().width() + frame,
                  ShownRows * RowHeightPx + frame);
    // Each time from the first row, where the instrument is, not where the last look left it.
    grid_->scrollToTop();
    QDialog::showEvent(event);
}

}  // namespace tv82::ui
