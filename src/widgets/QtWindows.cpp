#include "widgets/QtWindows.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include "widgets/ModalGate.h"
#include "widgets/SurfaceBinder.h"

namespace tv82::ui {

namespace {
// The outer sizes the program asks for include the frame and caption of the design system.
constexpr int FrameWidthPx = 8;
constexpr int FrameHeightPx = 31;
}  // namespace

void QtWindows::add(QWidget* window) { windows_[ToCore(window->objectName())] = window; }

QWidget* QtWindows::find(const std::string& window) const
{
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : it->second.data();
}

void QtWindows::showModal(const std::string& window)
{
    if (gate_.refuses()) return;
    QWidget* target = find(window);
    if (auto* dialog = qobject_cast<QDialog*>(target)) {
        dialog->exec();
    } else if (target != nullptr) {
        target->setWindowModality(Qt::ApplicationModal);
        target->show();
    }
}

void QtWindows::show(const std::string& window)
{
    if (QWidget* target = find(window)) {
        target->show();
        target->raise();
    }
}

void QtWindows::close(const std::string& window)
{
    if (QWidget* target = find(window)) target->close();
}

void QtWindows::resizeAndCentre(const std::string& window, int widthPx, int heightPx)
{
    QWidget* target = find(window);
    if (target == nullptr) return;
    target->resize(widthPx - FrameWidthPx, heightPx - FrameHeightPx);
    if (QScreen* screen = target->screen() != nullptr ? target->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = target->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        target->move(frame.topLeft());
    }
}

}  // namespace tv82::ui
