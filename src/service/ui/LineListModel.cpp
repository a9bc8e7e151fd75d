#include "service/ui/LineListModel.h"

#include "app/ui/SurfaceBinder.h"

namespace tv82::ui {

LineListModel::LineListModel(BoundedLineList& list, QObject* parent)
    : QAbstractListModel(parent), list_(list), rows_(static_cast<int>(list.size()))
{
    list_.setListener([this](BoundedLineList::Change change, size_t count) { listChanged(change, count); });
}

LineListModel::~LineListModel() { list_.setListener(nullptr); }

int LineListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant LineListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= static_cast<int>(list_.size()))
        return {};
    return ToQt(list_[static_cast<size_t>(index.row())]);
}

void LineListModel::listChanged(BoundedLineList::Change change, size_t count)
{
    const int n = static_cast<int>(count);
    switch (change) {
    case BoundedLineList::Change::Added:
        beginInsertRows(QModelIndex(), rows_, rows_ + n - 1);
        rows_ += n;
        endInsertRows();
        break;
    case BoundedLineList::Change::DroppedOldest:
        beginRemoveRows(QModelIndex(), 0, n - 1);
        rows_ -= n;
        endRemoveRows();
        break;
    case BoundedLineList::Change::Cleared:
        beginResetModel();
        rows_ = 0;
        endResetModel();
        break;
    }
}

}  // namespace tv82::ui
