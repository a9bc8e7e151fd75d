#include "app/ui/ManualWindow.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

#include "app/Manual.h"

namespace tv82::ui {

namespace {
constexpr int WidthPx = 760;
constexpr int HeightPx = 680;
}  // namespace

ManualWindow::ManualWindow(QString page, QWidget* parent)
    : QWidget(parent, Qt::Window), page_(std::move(page)), browser_(new QTextBrowser(this))
{
    setObjectName(QString::fromLatin1(manual::Window));
    setWindowTitle(QString::fromLatin1(manual::Caption));
    resize(WidthPx, HeightPx);
    // The manual links only within itself; nothing is fetched or opened elsewhere.
    browser_->setOpenExternalLinks(false);
    browser_->setOpenLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
}

void ManualWindow::showEvent(QShowEvent* event)
{
    if (!loaded_) {
        loaded_ = true;
        // First shown over the middle of the program's window; the operator moves it from there.
        if (QWidget* owner = parentWidget()) move(owner->frameGeometry().center() - rect().center());
        if (QFileInfo(page_).isFile())
            browser_->setSource(QUrl::fromLocalFile(page_));
        else
            browser_->setPlainText(QStringLiteral("The operator's manual was not found: %1 is missing. "
                                                  "Reinstall the program, or read docs/manual/index.html "
                                                  "in its source.")
                                       .arg(page_));
    }
    QWidget::showEvent(event);
}

}  // namespace tv82::ui
