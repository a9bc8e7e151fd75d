#include "widgets/ModalGate.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

#include <utility>

namespace tv82::ui {

namespace {

// A menu of the menu bar, directly or as a submenu: it pops up without a loop of its own.
bool InMenuBar(const QMenu* menu, int depth = 0)
{
    constexpr int DeepestSubmenu = 8;
    if (depth > DeepestSubmenu) return false;
    for (QObject* holder : menu->menuAction()->associatedObjects()) {
        if (qobject_cast<QMenuBar*>(holder) != nullptr) return true;
        auto* above = qobject_cast<QMenu*>(holder);
        if (above != nullptr && above != menu && InMenuBar(above, depth + 1)) return true;
    }
    return false;
}

// Closes the window as its own cancel would: a dialog is rejected, so whoever runs it
// sees "cancelled", and the loop that shows it ends.
void Refuse(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

}  // namespace

ModalGate::ModalGate(std::function<bool()> runActive, QObject* parent)
    : QObject(parent), runActive_(std::move(runActive))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool ModalGate::refuses() const { return runActive_ && runActive_(); }

bool ModalGate::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ContextMenu:
        return refuses();
    case QEvent::Show: {
        auto* window = qobject_cast<QWidget*>(watched);
        if (window == nullptr || !window->isWindow() || admitted(window) || !refuses()) return false;
        auto* menu = qobject_cast<QMenu*>(window);
        if (menu != nullptr ? InMenuBar(menu) : !window->isModal()) return false;
        // Closed from inside the loop that is about to start: closed before it starts,
        // the loop would never learn of it and would wait for good.
        QMetaObject::invokeMethod(
            window, [guarded = QPointer<QWidget>(window)] { if (guarded) Refuse(guarded); }, Qt::QueuedConnection);
        return false;
    }
    default:
        return false;
    }
}

}  // namespace tv82::ui
