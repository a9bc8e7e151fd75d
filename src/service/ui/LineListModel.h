// A Qt list model over a BoundedLineList of the core: rows are read from the core's
// list where they lie (no copy). The list's additions and drops reach the views as row
// insertions and removals gathered over a short interval, so a long list that takes
// many lines a second is laid out a few times a second, not once per line; clearing
// resets the views at once.
#pragma once

#include <QAbstractListModel>
#include <QTimer>

#include "records/BoundedLineList.h"

namespace tv82::ui {

class LineListModel final : public QAbstractListModel {
public:
    static constexpr int GatherMs = 200;

    LineListModel(BoundedLineList& list, QObject* parent);
    ~LineListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const BoundedLineList& list() const { return list_; }
    // Passes the changes gathered so far on to the views now.
    void flush();

private:
    void listChanged(BoundedLineList::Change change, size_t count);

    BoundedLineList& list_;
    QTimer gather_;
    // The rows the views know of, and what the list did since they last heard.
    size_t rows_;
    size_t added_ = 0;
    size_t dropped_ = 0;
};

}  // namespace tv82::ui
