// The service windows' traffic lists: one line per row at a fixed height, scrolled
// sideways over the widest line seen (never less than a minimum), and following new
// lines while the view is at the bottom. Colour-coded lists fill each row by its kind
// (written frames yellow, received blocks aqua) and draw the text over it.
#pragma once

#include <QListView>

#include "records/BoundedLineList.h"

namespace tv82::ui {

class LineListModel;

class LineListView final : public QListView {
public:
    struct Look {
        int itemHeightPx;
        int minimumExtentPx;
        bool colourCoded;
    };

    LineListView(BoundedLineList& list, const Look& look, QWidget* parent);

    const LineListModel& lines() const { return *model_; }
    // The width the rows are laid out and scrolled over.
    int extentPx() const { return extentPx_; }

private:
    void widenFor(int firstRow, int lastRow);

    LineListModel* model_;
    Look look_;
    int extentPx_;
    // At the bottom: new lines keep it there.
    bool following_ = true;
};

}  // namespace tv82::ui
