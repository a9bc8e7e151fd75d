#include "app/ui/QtOperator.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>

#include <algorithm>

#include "app/ui/DisplayText.h"

namespace tv82::ui {

namespace {

constexpr int MinimumInputWidthPx = 360;
// Room the window manager takes on a caption bar for its icon and buttons.
constexpr int CaptionButtonsWidthPx = 160;

// Boxes stay above every other window, the splash included, so a question asked while
// it is up is never hidden behind it.
QMessageBox::StandardButton Ask(QMessageBox::Icon icon, const QString& title, const std::string& text,
                                QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, Utf8ToQt(text), buttons, QApplication::activeWindow());
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void QtOperator::warning(const std::string& text)
{
    Ask(QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Ok);
}

void QtOperator::message(const std::string& text)
{
    Ask(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok);
}

bool QtOperator::confirm(const std::string& text)
{
    return Ask(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

bool QtOperator::warningQuestion(const std::string& text)
{
    return Ask(QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

Answer QtOperator::yesNoCancel(const std::string& text)
{
    switch (Ask(QMessageBox::Warning, QStringLiteral("Warning"), text,
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;  // Cancel, Escape or the box closed
    }
}

void QtOperator::confirmOk(const std::string& text)
{
    Ask(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::Ok);
}

void QtOperator::information(const std::string& text)
{
    Ask(QMessageBox::Information, QStringLiteral("Information"), text, QMessageBox::Ok);
}

std::optional<std::string> QtOperator::input(const std::string& caption, const std::string& prompt,
                                             const std::string& initial)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.setWindowTitle(Utf8ToQt(caption));
    dialog.setLabelText(Utf8ToQt(prompt));
    dialog.setTextValue(Utf8ToQt(initial));
    // Wide enough that the window manager shows the caption whole beside its buttons
    // (the dialog's layout sets its own minimum, so it is sized rather than limited).
    QFont captionFont = dialog.font();
    captionFont.setBold(true);
    const int captionWidth =
        QFontMetrics(captionFont).horizontalAdvance(dialog.windowTitle()) + CaptionButtonsWidthPx;
    dialog.resize(std::max({MinimumInputWidthPx, captionWidth, dialog.sizeHint().width()}),
                  dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return Utf8ToCore(dialog.textValue());
}

}  // namespace tv82::ui
