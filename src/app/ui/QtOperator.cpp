#include "app/ui/QtOperator.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include "app/ui/SurfaceBinder.h"

namespace tv82::ui {

namespace {
QWidget* Owner() { return QApplication::activeWindow(); }
}  // namespace

void QtOperator::warning(const std::string& text)
{
    QMessageBox::warning(Owner(), QStringLiteral("Warning"), ToQt(text), QMessageBox::Ok);
}

void QtOperator::message(const std::string& text)
{
    QMessageBox::information(Owner(), QApplication::applicationName(), ToQt(text), QMessageBox::Ok);
}

bool QtOperator::confirm(const std::string& text)
{
    return QMessageBox::question(Owner(), QStringLiteral("Confirm"), ToQt(text), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

void QtOperator::confirmOk(const std::string& text)
{
    QMessageBox::question(Owner(), QStringLiteral("Confirm"), ToQt(text), QMessageBox::StandardButtons(QMessageBox::Ok));
}

void QtOperator::information(const std::string& text)
{
    QMessageBox::information(Owner(), QStringLiteral("Information"), ToQt(text), QMessageBox::Ok);
}

std::optional<std::string> QtOperator::input(const std::string& caption, const std::string& prompt,
                                             const std::string& initial)
{
    bool accepted = false;
    const QString answer =
        QInputDialog::getText(Owner(), ToQt(caption), ToQt(prompt), QLineEdit::Normal, ToQt(initial), &accepted);
    if (!accepted) return std::nullopt;
    return ToCore(answer);
}

}  // namespace tv82::ui
