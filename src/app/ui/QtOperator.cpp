#include "app/ui/QtOperator.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>

#include <algorithm>

#include "widgets/DisplayText.h"
#include "widgets/ModalGate.h"

namespace tv82::ui {

namespace {

constexpr int MinimumInputWidthPx = 360;
// Room the window manager takes on a caption bar for its icon and buttons.
constexpr int CaptionButtonsWidthPx = 160;

// Boxes stay above every other window, the splash included, so a question asked while
// it is up is never hidden behind it.
void KeepOnTop(QWidget& box) { box.setWindowFlag(Qt::WindowStaysOnTopHint); }

QMessageBox::StandardButton Ask(QMessageBox& box)
{
    KeepOnTop(box);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox::StandardButton Ask(QMessageBox::Icon icon, const QString& title, const std::string& text,
                                QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, Utf8ToQt(text), buttons, QApplication::activeWindow());
    return Ask(box);
}

const QString WarningTitle = QStringLiteral("Warning");
const QString QuestionTitle = QStringLiteral("Confirm");
const QString InformationTitle = QStringLiteral("Information");

}  // namespace

bool QtOperator::refused() const { return gate_ != nullptr && gate_->refuses(); }

void QtOperator::notice(QMessageBox::Icon icon, const QString& title, const std::string& text)
{
    if (!refused()) {
        Ask(icon, title, text, QMessageBox::Ok);
        return;
    }
    // During a run: shown beside the run, which goes on.
    const QString shown = Utf8ToQt(text);
    std::erase_if(runNotices_, [](const auto& shownBox) { return shownBox.second.isNull(); });
    QPointer<QMessageBox>& box = runNotices_[shown];
    if (box == nullptr) {
        box = new QMessageBox(icon, title, shown, QMessageBox::Ok, QApplication::activeWindow());
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::NonModal);
        KeepOnTop(*box);
    }
    box->show();
    box->raise();
}

bool QtOperator::question(QMessageBox::Icon icon, const QString& title, const std::string& text)
{
    if (refused()) {
        // Nothing the question would guard happens; whoever asked was not to act during a run.
        qWarning("tv82: not asked during a run: %s", text.c_str());
        return false;
    }
    return Ask(icon, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// A warning says what went wrong, a notice what was done; the plain message boxes of
// this program all report a problem (bytes lost, a frequency refused), so they are warnings.
void QtOperator::warning(const std::string& text) { notice(QMessageBox::Warning, WarningTitle, text); }

void QtOperator::message(const std::string& text) { notice(QMessageBox::Warning, WarningTitle, text); }

void QtOperator::confirmOk(const std::string& text) { notice(QMessageBox::Information, InformationTitle, text); }

void QtOperator::information(const std::string& text) { notice(QMessageBox::Information, InformationTitle, text); }

bool QtOperator::confirm(const std::string& text) { return question(QMessageBox::Question, QuestionTitle, text); }

bool QtOperator::warningQuestion(const std::string& text)
{
    return question(QMessageBox::Warning, WarningTitle, text);
}

Answer QtOperator::yesNoCancel(const std::string& text)
{
    if (refused()) {
        qWarning("tv82: not asked during a run: %s", text.c_str());
        return Answer::Cancel;
    }
    switch (Ask(QMessageBox::Warning, WarningTitle, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;  // Cancel, Escape or the box closed
    }
}

bool QtOperator::runQuestion(const std::string& text)
{
    QMessageBox box(QMessageBox::Question, QuestionTitle, Utf8ToQt(text), QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    // Escape stops a run wherever the operator is: here it answers Yes, which abandons the test.
    box.setEscapeButton(QMessageBox::Yes);
    if (gate_ != nullptr) gate_->admit(&box);
    return Ask(box) == QMessageBox::Yes;
}

std::optional<std::string> QtOperator::input(const std::string& caption, const std::string& prompt,
                                             const std::string& initial)
{
    if (refused()) {
        qWarning("tv82: not asked during a run: %s", prompt.c_str());
        return std::nullopt;
    }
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
