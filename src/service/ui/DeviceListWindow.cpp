#include "service/ui/DeviceListWindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "app/ui/WidgetKit.h"
#include "ports/Colours.h"
#include "service/DeviceList.h"

namespace tv82::ui {

namespace {
constexpr int VisibleRows = 10;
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
    grid_ = new QTableWidget(VisibleRows, Columns, this);
    grid_->setObjectName(QStringLiteral("devicegrid"));
    grid_->setGeometry(GridX, 26, 360, 178);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(RowHeightPx);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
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
    QDialog::showEvent(event);
}

}  // namespace tv82::ui
