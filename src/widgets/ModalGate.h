// The one gate every window, box, dialog and menu that would wait for the operator goes
// through. A run pumps the window's events while it waits; anything that runs an event
// loop of its own inside that pump (a modal dialog, a message box, a context menu) holds
// the run where it stands, RF output on, until the operator closes it. So while a run
// holds the instrument nothing may wait for the operator but the run's own question.
//
// The program's own openers (the Operator, Windows, file, colour and printing ports) ask
// refuses() before they open anything. Behind them, an application-wide filter drops every
// context menu request and closes any modal window or popup menu that opens all the same
// (Qt's own menus, a dialog someone forgot to route here). Menus of the menu bar stay:
// they wait for nothing, and STOP and Exit must stay within reach.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace tv82::ui {

class ModalGate final : public QObject {
public:
    // runActive tells whether a run holds the instrument (its output may be on).
    explicit ModalGate(std::function<bool()> runActive, QObject* parent = nullptr);

    // True while a run holds the instrument: open nothing that waits for the operator.
    bool refuses() const;
    // The run's own question: the one modal box let through during a run.
    void admit(QWidget* box) { admitted_ = box; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool admitted(const QWidget* window) const { return window != nullptr && window == admitted_; }

    std::function<bool()> runActive_;
    QPointer<QWidget> admitted_;
};

}  // namespace tv82::ui
