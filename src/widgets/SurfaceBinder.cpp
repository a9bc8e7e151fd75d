#include "widgets/SurfaceBinder.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>

#include "widgets/ControlProperties.h"
#include "widgets/RadioGroup.h"

namespace tv82::ui {

namespace {

// An object names a control unless it is nameless or one of Qt's own inner parts.
bool IsControl(const QObject* object)
{
    const QString name = object->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

bool IsOwnWindow(const QObject* object)
{
    auto* widget = qobject_cast<const QWidget*>(object);
    return widget != nullptr && widget->isWindow() && qobject_cast<const QMenu*>(widget) == nullptr;
}

// The window a control sits in; a menu's items belong to the window of the menu bar.
const QObject* OwningWindow(const QObject* object)
{
    for (const QObject* up = object->parent(); up != nullptr; up = up->parent())
        if (IsOwnWindow(up)) return up;
    return nullptr;
}

}  // namespace

SurfaceBinder::SurfaceBinder(Surface& surface, const EventTable& events, QObject* parent)
    : QObject(parent), surface_(surface), events_(events)
{
    surface_.setListener([this](const std::string& name, Property property) { modelChanged(name, property); });
}

SurfaceBinder::~SurfaceBinder() { surface_.setListener(nullptr); }

void SurfaceBinder::bind(QObject* root, const QString& prefix)
{
    if (IsControl(root)) bindOne(root, ToCore(root->objectName()));
    // Other windows among the descendants (dialogs owned by this one) are bound on their own.
    for (QObject* child : root->findChildren<QObject*>()) {
        if (IsControl(child) && !IsOwnWindow(child) && OwningWindow(child) == root)
            bindOne(child, ToCore(prefix + child->objectName()));
    }
}

QObject* SurfaceBinder::object(const std::string& control) const
{
    auto it = objects_.find(control);
    return it == objects_.end() ? nullptr : it->second.data();
}

void SurfaceBinder::bindOne(QObject* object, const std::string& name)
{
    objects_[name] = object;
    names_[object] = name;
    ++pushing_;
    CaptureProperties(object, surface_, name);
    --pushing_;
    connectSignals(object, name);
    object->installEventFilter(this);
    connect(object, &QObject::destroyed, this, [this, object, name] {
        names_.remove(object);
        auto it = objects_.find(name);
        if (it != objects_.end() && it->second.isNull()) objects_.erase(it);
    });
}

void SurfaceBinder::connectSignals(QObject* object, const std::string& name)
{
    if (auto* timer = qobject_cast<QTimer*>(object)) {
        connect(timer, &QTimer::timeout, this, [this, name] { fire(name, Event::Timer); });
    } else if (auto* group = qobject_cast<RadioGroup*>(object)) {
        connect(group, &RadioGroup::itemIndexChanged, this, [this, name](int index) {
            if (pushing_ == 0) surface_.setItemIndex(name, index);
        });
        connect(group, &RadioGroup::clicked, this, [this, name] { fire(name, Event::Click); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        connect(button, &QAbstractButton::toggled, this, [this, name](bool checked) {
            if (pushing_ == 0) surface_.setChecked(name, checked);
        });
        connect(button, &QAbstractButton::clicked, this, [this, name] { fire(name, Event::Click); });
    } else if (auto* action = qobject_cast<QAction*>(object)) {
        connect(action, &QAction::toggled, this, [this, name](bool checked) {
            if (pushing_ == 0) surface_.setChecked(name, checked);
        });
        connect(action, &QAction::triggered, this, [this, name] { fire(name, Event::Click); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(object)) {
        connect(edit, &QLineEdit::textEdited, this, [this, name, edit](const QString& text) {
            surface_.setText(name, ControlTextToCore(edit, text));
            fire(name, Event::Change);
        });
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(object)) {
        // Not written back: setting a text box's text would put its cursor at the start.
        connect(text, &QPlainTextEdit::textChanged, this, [this, name, text] {
            if (pushing_ != 0) return;
            ++pushing_;
            surface_.setText(name, ControlTextToCore(text, text->toPlainText()));
            --pushing_;
        });
    } else if (auto* combo = qobject_cast<QComboBox*>(object)) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this, name](int index) {
            if (pushing_ == 0) surface_.setItemIndex(name, index);
        });
        connect(combo, &QComboBox::editTextChanged, this, [this, name](const QString& text) {
            if (pushing_ == 0) surface_.setText(name, ToCore(text));
        });
        connect(combo, &QComboBox::activated, this, [this, name] { fire(name, Event::Change); });
    } else if (auto* table = qobject_cast<QTableWidget*>(object)) {
        const int firstRow = FirstModelRow(table);
        connect(table, &QTableWidget::itemChanged, this, [this, name, firstRow](QTableWidgetItem* item) {
            if (pushing_ == 0)
                surface_.setCell(name, item->column(), item->row() + firstRow, ToCore(item->text()));
        });
        connect(table, &QTableWidget::currentCellChanged, this, [this, name, firstRow](int row, int column) {
            if (pushing_ == 0 && row >= 0 && column >= 0) events_.fireCell(name, column, row + firstRow);
        });
    } else if (auto* list = qobject_cast<QListWidget*>(object)) {
        connect(list, &QListWidget::currentRowChanged, this, [this, name](int row) {
            if (pushing_ == 0) surface_.setItemIndex(name, row);
        });
        connect(list, &QListWidget::itemClicked, this, [this, name] { fire(name, Event::Click); });
    }
}

bool SurfaceBinder::eventFilter(QObject* watched, QEvent* event)
{
    auto it = names_.find(watched);
    if (it == names_.end()) return false;
    const std::string name = it.value();
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        // Buttons report their own clicks; other widgets (labels, panels) are clicked here.
        if (widget == nullptr || qobject_cast<QAbstractButton*>(widget) != nullptr) break;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!widget->rect().contains(mouse->position().toPoint())) break;
        if (mouse->button() == Qt::LeftButton) fire(name, Event::Click);
        if (mouse->button() == Qt::RightButton) fire(name, Event::RightMouseUp);
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // Switching to another program or opening a menu is not leaving the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
        fire(name, event->type() == QEvent::FocusIn ? Event::Enter : Event::Exit);
        break;
    }
    case QEvent::Show:
        // A dialog is activated each time it is shown; after the show, so the handler may wait and pump.
        if (qobject_cast<QDialog*>(watched) != nullptr)
            QTimer::singleShot(0, this, [this, name] { fire(name, Event::Activate); });
        break;
    case QEvent::WindowActivate:
        if (widget != nullptr && widget->isWindow() && qobject_cast<QDialog*>(watched) == nullptr)
            fire(name, Event::Activate);
        break;
    default:
        break;
    }
    return false;
}

void SurfaceBinder::modelChanged(const std::string& name, Property property)
{
    QObject* target = object(name);
    if (target == nullptr || pushing_ != 0) return;
    ++pushing_;
    ApplyProperty(target, surface_.state(name), property);
    --pushing_;
}

void SurfaceBinder::fire(const std::string& name, Event event) { events_.fire(name, event); }

}  // namespace tv82::ui
