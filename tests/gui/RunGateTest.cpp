// Nothing the operator can do in the windows holds a run: in the middle of a pre-scan
// and of a test, every registered event, menu action, shortcut and context-menu request
// of every window is fired, and the run steps on to its normal end with no modal window
// or popup opened meanwhile (a menu of the menu bar aside: it holds nothing). Escape is STOP. On the simulated instrument and the
// fake clock.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "SimulatorWindowBench.h"
#include "app/Manual.h"

using namespace tv82;

using Bench = test::SimulatorWindowBench;

namespace {

// Names every modal window and popup (a menu of the menu bar aside) that opens while it
// watches; and closes whatever would hold the program (which ends the loop it started),
// so that a hold fails the test instead of hanging it.
class HoldWatch : public QObject {
public:
    HoldWatch()
    {
        QCoreApplication::instance()->installEventFilter(this);
        connect(&timer_, &QTimer::timeout, this, [this] { closeWhatHolds(); });
        timer_.start(10);
    }
    QStringList opened;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Show || window == nullptr || !window->isWindow()) return false;
        const bool popup = window->windowType() == Qt::Popup;
        if ((window->isModal() || popup) && !InMenuBar(window))
            opened << QString::fromLatin1(window->metaObject()->className()) + QLatin1Char(' ') + window->objectName();
        return false;
    }

private:
    static bool InMenuBar(QWidget* window)
    {
        auto* menu = qobject_cast<QMenu*>(window);
        if (menu == nullptr) return false;
        for (QObject* holder : menu->menuAction()->associatedObjects())
            if (qobject_cast<QMenuBar*>(holder) != nullptr || qobject_cast<QMenu*>(holder) != nullptr) return true;
        return false;
    }

    void closeWhatHolds()
    {
        for (QWidget* up : {QApplication::activeModalWidget(), QApplication::activePopupWidget()}) {
            if (up == nullptr) continue;
            if (auto* dialog = qobject_cast<QDialog*>(up))
                dialog->reject();
            else
                up->close();
        }
    }

    QTimer timer_;
};

// The letter after "&" in a caption, as the Alt shortcut it makes.
std::optional<QKeySequence> Mnemonic(const QString& text)
{
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    if (at < 0 || at + 1 >= text.size() || text[at + 1] == QLatin1Char('&')) return std::nullopt;
    return QKeySequence(QStringLiteral("Alt+") + text[at + 1].toUpper());
}

// The operator's means of ending or holding a run, tested on their own: STOP and its
// key, DWELL (which holds the run until pressed again) and Exit.
bool EndsOrHoldsTheRun(const std::string& control)
{
    return control == "Button16" || control == "Button10" || control == "Exit1";
}

class EverythingAtOnce {
public:
    explicit EverythingAtOnce(Bench& bench) : bench_(bench) {}

    void fire()
    {
        triggerEveryAction();
        fireEveryRegisteredEvent();
        pressEveryShortcut();
        requestEveryContextMenu();
    }

private:
    // Guarded: what an event does may delete a window or a widget (a menu that closes).
    static QList<QPointer<QWidget>> Guarded(const QList<QWidget*>& widgets)
    {
        QList<QPointer<QWidget>> guarded;
        for (QWidget* widget : widgets) guarded << widget;
        return guarded;
    }
    QList<QPointer<QWidget>> windows() const { return Guarded(QApplication::topLevelWidgets()); }

    void triggerEveryAction()
    {
        for (const QPointer<QWidget>& window : windows()) {
            if (window.isNull()) continue;
            QList<QPointer<QAction>> actions;
            for (QAction* action : window->findChildren<QAction*>()) actions << action;
            for (const QPointer<QAction>& action : actions)
                if (!action.isNull() && !EndsOrHoldsTheRun(action->objectName().toStdString())) action->trigger();
        }
    }

    // Every handler whose control the operator can see: a control of a window that is
    // shown (its menu items and timers included), enabled or not.
    void fireEveryRegisteredEvent()
    {
        EventTable& events = bench_.shell.screen().events();
        for (const auto& [control, event] : events.bindings()) {
            if (EndsOrHoldsTheRun(control) || !reachable(control)) continue;
            events.fire(control, event);
        }
        events.fireCell("StringGrid1", 0, 1);
    }

    bool reachable(const std::string& control) const
    {
        QObject* object = bench_.shell.binder().object(control);
        if (auto* widget = qobject_cast<QWidget*>(object)) return widget->isVisible();
        if (auto* action = qobject_cast<QAction*>(object)) return action->isVisible();
        return object != nullptr;  // timers
    }

    void pressEveryShortcut()
    {
        std::set<QString> keys;
        auto add = [&keys](const QKeySequence& key) {
            if (!key.isEmpty() && key != QKeySequence(Qt::Key_Escape)) keys.insert(key.toString());
        };
        for (const QPointer<QWidget>& window : windows()) {
            if (window.isNull()) continue;
            for (QAction* action : window->findChildren<QAction*>()) {
                if (EndsOrHoldsTheRun(action->objectName().toStdString())) continue;
                for (const QKeySequence& key : action->shortcuts()) add(key);
                if (auto key = Mnemonic(action->text())) add(*key);
            }
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
                if (EndsOrHoldsTheRun(button->objectName().toStdString())) continue;
                add(button->shortcut());
                if (auto key = Mnemonic(button->text())) add(*key);
            }
            for (QShortcut* shortcut : window->findChildren<QShortcut*>())
                for (const QKeySequence& key : shortcut->keys()) add(key);
        }
        QWidget& main = bench_.shell.mainWindow();
        for (const QString& key : keys) {
            QTest::keySequence(&main, QKeySequence(key));
            // A menu of the menu bar pops up and waits for nothing; it is closed for the next key.
            while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        }
    }

    void requestEveryContextMenu()
    {
        for (const QPointer<QWidget>& window : windows()) {
            if (window.isNull()) continue;
            QList<QPointer<QWidget>> widgets = Guarded(window->findChildren<QWidget*>());
            widgets << window;
            for (const QPointer<QWidget>& widget : widgets) {
                if (widget.isNull()) continue;
                const QPoint at = widget->rect().center();
                QContextMenuEvent mouse(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
                QApplication::sendEvent(widget, &mouse);
                if (widget.isNull()) continue;
                QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, at, widget->mapToGlobal(at));
                QApplication::sendEvent(widget, &keyboard);
            }
        }
    }

    Bench& bench_;
};

}  // namespace

class RunGateTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everythingTheWindowsOfferLeavesTheRunStepping_data()
    {
        QTest::addColumn<bool>("duringTheTest");
        QTest::newRow("pre-scan") << false;
        QTest::newRow("conventional test") << true;
    }

    void everythingTheWindowsOfferLeavesTheRunStepping()
    {
        QFETCH(bool, duringTheTest);
        Bench bench;
        bench.start();
        activate(bench);
        bench.core.setupPanel.UpdateTestTypeControls();
        // The windows the operator may have open beside a run.
        bench.shell.screen().Diagnostics1Click();
        if (duringTheTest) {
            bench.click("Button2");
            QVERIFY(bench.operatorBox.saw("The Pre-Scan has Ended"));
            bench.operatorBox.clear();
        }

        HoldWatch watch;
        EverythingAtOnce everything(bench);
        bool fired = false;
        int pumpsAtFiring = 0;
        bench.pump.always([&] {
            const bool secondPoint = duringTheTest ? bench.core.currentPoint >= 2 : bench.core.preScan.preScanCount >= 1;
            if (fired || !bench.core.run.runActive || !secondPoint) return;
            fired = true;
            everything.fire();
            pumpsAtFiring = bench.pump.pumpCount();
        });
        bench.click(duringTheTest ? "Button15" : "Button2");

        QVERIFY(fired);
        QVERIFY2(watch.opened.isEmpty(), qPrintable(watch.opened.join(QStringLiteral(", "))));
        // The run went on stepping after it all, to its normal end over every point.
        QVERIFY(bench.pump.pumpCount() > pumpsAtFiring);
        if (duringTheTest) {
            QVERIFY(bench.operatorBox.saw("The Run has Ended. "));
            QCOMPARE(bench.core.SweepResults[3].frequencyMHz, 11.0f);
        } else {
            QVERIFY(bench.operatorBox.saw("The Pre-Scan has Ended"));
            QCOMPARE(int(bench.core.preScan.preScanCount), 3);
        }
        QVERIFY(!bench.adapter.model().outputOn());
        // Help > Contents opened nothing during the run.
        QVERIFY(!bench.shell.windows().find(manual::Window)->isVisible());
    }

    void escapeIsStop()
    {
        Bench bench;
        bench.start();
        activate(bench);
        bench.core.setupPanel.UpdateTestTypeControls();
        bool pressed = false;
        bench.pump.always([&] {
            if (pressed || bench.core.run.runState != RunState::Settling || bench.core.preScan.preScanCount < 1) return;
            pressed = true;
            QTest::keyClick(&bench.shell.mainWindow(), Qt::Key_Escape);
        });
        bench.click("Button2");

        QVERIFY(pressed);
        QCOMPARE(bench.core.run.endReason, endreason::StoppedByUser);
        QVERIFY(bench.operatorBox.saw("The Run has been Stopped by User. "));
        QCOMPARE(int(bench.core.preScan.preScanCount), 1);
        QVERIFY(!bench.adapter.model().outputOn());
        // Between runs STOP is disabled, and so is its key.
        bench.operatorBox.clear();
        QTest::keyClick(&bench.shell.mainWindow(), Qt::Key_Escape);
        QVERIFY(bench.operatorBox.shown.empty());
    }

    void helpContentsOpensTheManual()
    {
        Bench bench;
        bench.start();
        bench.find<QAction>("Contents1")->trigger();
        QWidget* manual = bench.shell.windows().find(manual::Window);
        QVERIFY(manual->isVisible());
        QVERIFY(!manual->isModal());
        auto* browser = manual->findChild<QTextBrowser*>();
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Safety: how the RF output is switched off")));
    }

private:
    static void activate(Bench& bench)
    {
        QWidget& main = bench.shell.mainWindow();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
    }
};

QTEST_MAIN(RunGateTest)
#include "RunGateTest.moc"
