#include "widgets/RadioGroup.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QRadioButton>

namespace tv82::ui {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this))
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 2, 4, 2);
    layout->setSpacing(0);
    const int rows = static_cast<int>((items.size() + columns - 1) / columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        buttons_->addButton(button, i);
        layout->addWidget(button, i % rows, i / rows);
    }
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) Q_EMIT itemIndexChanged(id);
    });
    connect(buttons_, &QButtonGroup::idClicked, this, [this] { Q_EMIT clicked(); });
}

void RadioGroup::setItemIndex(int index)
{
    if (index == itemIndex()) return;
    if (QAbstractButton* button = buttons_->button(index)) {
        button->setChecked(true);
        return;
    }
    // No button for the index: none is selected.
    buttons_->setExclusive(false);
    for (QAbstractButton* button : buttons_->buttons()) button->setChecked(false);
    buttons_->setExclusive(true);
    Q_EMIT itemIndexChanged(-1);
}

}  // namespace tv82::ui
