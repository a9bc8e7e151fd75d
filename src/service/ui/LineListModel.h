// A Qt list model over a BoundedLineList of the core: rows are read from the core's
// list where they lie (no copy), and the list's additions, drops and clearing reach
// the views as row insertions, removals and a reset.
#pragma once

#include <QAbstractListModel>

#include "service/BoundedLineList.h"

namespace tv82::ui {

class LineListModel final : public QAbstractListModel {
public:
    LineListModel(BoundedLineList& list, QObject* parent);
    ~LineListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const BoundedLineList& list() const { return list_; }

private:
    void listChanged(BoundedLineList::Change change, size_t count);

    BoundedLineList& list_;
    // The rows the views know of; the list announces each change just after making it.
    int rows_;
};

}  // namespace tv82::ui
