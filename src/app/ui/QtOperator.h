// The Operator port on Qt message boxes and the input dialog, each modal over the
// window that is active. While a run holds the instrument (the gate refuses), notices
// are shown without holding the run and questions other than the run's own are not
// asked: they take the answer that changes nothing.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <map>

#include "ports/Operator.h"

namespace tv82::ui {

class ModalGate;

class QtOperator final : public Operator {
public:
    // Until a gate is set every box is modal (the program's start, before the windows).
    void setGate(ModalGate* gate) { gate_ = gate; }

    void warning(const std::string& text) override;
    void message(const std::string& text) override;
    bool confirm(const std::string& text) override;
    bool runQuestion(const std::string& text) override;
    bool warningQuestion(const std::string& text) override;
    Answer yesNoCancel(const std::string& text) override;
    void confirmOk(const std::string& text) override;
    void information(const std::string& text) override;
    std::optional<std::string> input(const std::string& caption, const std::string& prompt,
                                     const std::string& initial) override;

private:
    bool refused() const;
    void notice(QMessageBox::Icon icon, const QString& title, const std::string& text);
    bool question(QMessageBox::Icon icon, const QString& title, const std::string& text);

    ModalGate* gate_ = nullptr;
    // Notices shown during a run, by text: the same notice again raises the one shown.
    std::map<QString, QPointer<QMessageBox>> runNotices_;
};

}  // namespace tv82::ui
