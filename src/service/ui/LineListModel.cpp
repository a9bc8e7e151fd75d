/*
 * Keeps two views of one list apart: the core's list, which changes at once, and the row count the
 * Qt views have been told. The listener only counts additions and drops and starts a timer; flush
 * turns the counts into row signals. In between, data shifts row numbers by the pending drops.
 * Outside a clear, rows_ + added_ - dropped_ equals the list's size.
 */
#include "service/ui/LineListModel.h"

#include <algorithm>

#include "widgets/SurfaceBinder.h"

namespace tv82::ui {

LineListModel::LineListModel(BoundedLineList& list, QObject* parent)
    : QAbstractListModel(parent), list_(list), rows_(list.size())
{
    gather_.setSingleShot(true);
    gather_.setInterval(GatherMs);
    connect(&gather_, &QTimer::timeout, this, &LineListModel::flush);
    list_.setListener([this](BoundedLineList::Change change, size_t count) { listChanged(change, count); });
}

LineListModel::~LineListModel()
{
    // The listener captures this model, and the list may outlive it.
    list_.setListener(nullptr);
}

int LineListModel::rowCount(const QModelIndex& parent) const
{
    // Reports the announced rows, not the list's size, as Qt requires the count to change only
    // between the begin and end calls.
    return parent.isValid() ? 0 : static_cast<int>(rows_);
}

// Until the views hear of a drop, their first rows stand for lines already gone: those
// read as empty.
QVariant LineListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const size_t row = static_cast<size_t>(index.row());
    // With 3 drops pending, rows 0 to 2 read empty and row 3 reads list_[0].
    if (row < dropped_ || row - dropped_ >= list_.size()) return {};
    return ToQt(list_[row - dropped_]);
}

void LineListModel::listChanged(BoundedLineList::Change change, size_t count)
{
    switch (change) {
        case BoundedLineList::Change::Added:
            added_ += count;
            break;
        case BoundedLineList::Change::DroppedOldest:
            dropped_ += count;
            break;
        case BoundedLineList::Change::Cleared:
            gather_.stop();
            beginResetModel();
            rows_ = 0;
            added_ = 0;
            dropped_ = 0;
            endResetModel();
            return;
    }
    // A running timer is not restarted, so a steady stream of lines cannot keep putting the flush
    // off.
    if (!gather_.isActive()) gather_.start();
}

void LineListModel::flush()
{
    gather_.stop();
    // Drops beyond the rows the views know took lines added since; those never show.
    const size_t removed = std::min(dropped_, rows_);
    // Example: 5 known rows, 8 added, 7 dropped. All 5 rows go, the other 2 drops fall on new
    // lines, and 6 are inserted.
    const size_t shown = added_ - (dropped_ - removed);
    added_ = 0;
    if (removed > 0) {
        beginRemoveRows(QModelIndex(), 0, static_cast<int>(removed) - 1);
        rows_ -= removed;
        // Cleared together with the row count, so data's shift matches the rows left.
        dropped_ = 0;
        endRemoveRows();
    }
    dropped_ = 0;
    if (shown > 0) {
        beginInsertRows(QModelIndex(), static_cast<int>(rows_), static_cast<int>(rows_ + shown) - 1);
        rows_ += shown;
        endInsertRows();
    }
}

}  // namespace tv82::ui
