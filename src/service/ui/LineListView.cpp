/*
 * Shows a line list through a LineListModel and a delegate that paints the rows itself. The view
 * and the delegate share one width, extentPx_: inserted rows are measured, the width grows if
 * needed, and the delegate reports it as the row size. Two scroll bar signals keep the view at the
 * bottom while the user has not scrolled away.
 */
#include "service/ui/LineListView.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

#include "service/DiagnosticsLog.h"
#include "service/ui/LineListModel.h"
#include "widgets/ControlProperties.h"
#include "widgets/SurfaceBinder.h"

namespace tv82::ui {

namespace {

// Room added after the end of the widest text when the scroll width is worked out.
constexpr int TextMarginPx = 4;

// Draws a row as the list's own owner drawing does: the fill, then the text from the
// row's top-left corner on a transparent background.
class LineDelegate final : public QStyledItemDelegate {
public:
    // The extent is held by reference, so a widened view changes sizeHint without telling the
    // delegate. The look is a copy.
    LineDelegate(const LineListView::Look& look, const int& extentPx, QObject* parent)
        : QStyledItemDelegate(parent), look_(look), extentPx_(extentPx)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString text = index.data().toString();
        painter->save();
        // The colour is chosen from the line's first character alone.
        if (look_.colourCoded)
            painter->fillRect(option.rect, ToQColor(DiagnosticsLineColour(ToCore(text.left(1)))));
        painter->setFont(option.font);
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // The same for all rows, which setUniformItemSizes relies on.
        return {extentPx_, look_.itemHeightPx};
    }

private:
    LineListView::Look look_;
    const int& extentPx_;
};

}  // namespace

LineListView::LineListView(BoundedLineList& list, const Look& look, QWidget* parent)
    : QListView(parent), model_(new LineListModel(list, this)), look_(look), extentPx_(look.minimumExtentPx)
{
    setItemDelegate(new LineDelegate(look_, extentPx_, this));
    setModel(model_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTextElideMode(Qt::ElideNone);
    // Lines already in the list never arrive as rowsInserted, so they are measured here.
    if (model_->rowCount() > 0) widenFor(0, model_->rowCount() - 1);

    connect(model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { widenFor(first, last); });
    QScrollBar* bar = verticalScrollBar();
    // When only the maximum grows, the value does not change and this does not fire. following_
    // therefore still tells whether the view was at the bottom before the new lines, which the
    // range handler needs.
    connect(bar, &QScrollBar::valueChanged, this,
            [this, bar](int value) { following_ = value == bar->maximum(); });
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (following_) bar->setValue(maximum);
    });
}

// The width only grows: removing the widest line, or clearing the list, leaves it as it is.
void LineListView::widenFor(int firstRow, int lastRow)
{
    const QFontMetrics metrics(font());
    int widest = extentPx_;
    for (int row = firstRow; row <= lastRow; ++row)
        widest =
            std::max(widest, metrics.horizontalAdvance(model_->index(row).data().toString()) + TextMarginPx);
    if (widest == extentPx_) return;
    extentPx_ = widest;
    // Rows of one size are laid out from the first row's size: lay them out again.
    scheduleDelayedItemsLayout();
}

}  // namespace tv82::ui
