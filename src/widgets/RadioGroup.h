// A captioned group of radio buttons with one item index (-1: none selected), as the
// windows' choice groups are: the index is the selected item, a click reports itself.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace tv82::ui {

class RadioGroup final : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)

public:
    // Items are laid out top to bottom in the given number of columns.
    RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent);

    int itemIndex() const { return buttons_->checkedId(); }
    void setItemIndex(int index);

Q_SIGNALS:
    void itemIndexChanged(int index);
    void clicked();

private:
    QButtonGroup* buttons_;
};

}  // namespace tv82::ui
