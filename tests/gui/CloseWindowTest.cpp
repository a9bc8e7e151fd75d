// Closing the window in its first second, during the first start sequence, and during a
// run (where the run ends, output off, before the close question), and a terminating
// signal during a run: the program's event loop returns at once,
// nothing is left that could start later, and nothing is written to the instrument after
// the link-close frame. The program's own event loop (RunMainWindow) runs on the real
// clock against the in-process simulated instrument.
#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Core.h"
#include "app/ui/GuiProgram.h"
#include "app/ui/GuiShell.h"
#include "app/ui/MainWindow.h"
#include "app/ui/QtPump.h"
#include "app/ui/SignalNotifier.h"
#include "ports/Clock.h"
#include "support/ScriptedOperator.h"
#include "support/SimulatedAdapter.h"

using namespace tv82;

namespace {

constexpr const char* LinkClose = "01,03,4C,00,04";

struct RealTimeBench {
    RealTimeBench()
    {
        const std::string root = folder.path().toStdString();
        core.storageLocations = {root + "/TV82.INI", root + "/Documents/"};
        QFile settings(folder.filePath("TV82.INI"));
        if (settings.open(QIODevice::WriteOnly))
            settings.write("[Data]\r\nstartfreq=10\r\nendfreq=11\r\nstepsize=5\r\nstddwelltime=1\r\nsetpoint=3\r\n"
                           "singlelevel=5\r\n");
        operatorBox.defaultAnswer = true;  // "Close TALV-8-2 ?": Yes
        // The splash is still up in the program's first seconds; it must not keep the program alive.
        splash.setObjectName("SplashForm");
        shell.windows().add(&splash);
        splash.show();
    }

    template <typename T = QObject>
    T* find(const char* control)
    {
        return qobject_cast<T*>(shell.binder().object(control));
    }
    void startNow() { find<QTimer>("starttimer")->setInterval(0); }

    // Runs the program until it ends; returns how long it went on after the close.
    qint64 runClosingWhen(std::function<bool()> due)
    {
        return runEndingWhen(due, [this] { shell.mainWindow().close(); });
    }
    qint64 runEndingWhen(std::function<bool()> due, std::function<void()> end)
    {
        QElapsedTimer sinceClose;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (sinceClose.isValid() || !due()) return;
            sinceClose.start();
            end();
        });
        poll.start();
        // A program that does not end fails the test instead of hanging it.
        QTimer::singleShot(30000, [] { QCoreApplication::exit(1); });
        RunMainWindow(shell, pump, signalNotifier);
        const qint64 ms = sinceClose.isValid() ? sinceClose.elapsed() : -1;
        qInfo("the program ended %lld ms after the close", ms);
        return ms;
    }

    // The frames written after the link-close frame (all of them when there was none).
    std::vector<std::string> writtenAfterClose() const
    {
        const std::vector<std::string>& writes = adapter.writes();
        auto close = std::find(writes.begin(), writes.end(), LinkClose);
        return close == writes.end() ? writes : std::vector<std::string>(close + 1, writes.end());
    }

    void expectNothingLeft()
    {
        for (const char* timer : {"starttimer", "statustimer", "Clocktimer", "antimer"})
            QVERIFY2(!find<QTimer>(timer)->isActive(), timer);
        QVERIFY(!core.runs.RunInProgress());
        QVERIFY(!core.run.runActive);
        QVERIFY(core.link.closed());
    }

    QTemporaryDir folder;
    SystemClock clock;
    ui::QtPump pump{clock};
    test::ScriptedOperator operatorBox;
    Surface surface;
    test::SimulatedAdapter adapter{clock};
    Core core{adapter, clock, pump, operatorBox, surface};
    ui::GuiShell shell{core};
    ui::SignalNotifier signalNotifier;
    QWidget splash;
};

}  // namespace

class CloseWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void closeInTheFirstSecond()
    {
        RealTimeBench bench;
        const qint64 ms = bench.runClosingWhen([] { return true; });
        QVERIFY2(ms >= 0 && ms < 2000, qPrintable(QString::number(ms)));
        bench.expectNothingLeft();
        // The start sequence never ran: nothing was opened or written.
        QVERIFY(bench.adapter.writes().empty());
        QVERIFY(!bench.core.session.startupDone);
    }

    void closeDuringTheFirstStartSequence()
    {
        RealTimeBench bench;
        bench.startNow();
        const qint64 ms = bench.runClosingWhen([&] { return bench.core.link.instrumentPresent; });
        QVERIFY2(ms >= 0 && ms < 2000, qPrintable(QString::number(ms)));
        bench.expectNothingLeft();
        QVERIFY(!bench.adapter.writes().empty());
        QCOMPARE(bench.writtenAfterClose(), std::vector<std::string>{});
        QVERIFY(!bench.core.session.startupDone);
        QVERIFY(bench.operatorBox.texts("warning").empty());
    }

    // By the window's close button (as Alt+F4 or the window manager) or by File > Exit:
    // the run ends as STOP ends it, output off, before the question; Yes then ends the
    // program without a second box.
    void closeDuringARun_data()
    {
        QTest::addColumn<bool>("fromTheMenu");
        QTest::newRow("close button") << false;
        QTest::newRow("File > Exit") << true;
    }

    void closeDuringARun()
    {
        QFETCH(bool, fromTheMenu);
        RealTimeBench bench;
        bench.startNow();
        std::optional<OutputAtTheQuestion> atTheQuestion;
        bench.operatorBox.onShown = [&](const test::ShownBox& box) {
            if (box.text == "Close TALV-8-2 ?" && !atTheQuestion) atTheQuestion = OutputAtTheQuestion::Of(bench);
        };
        const qint64 ms = bench.runEndingWhen(PreScanSettling(bench), [&bench, fromTheMenu] {
            if (fromTheMenu)
                bench.find<QAction>("Exit1")->trigger();
            else
                bench.shell.mainWindow().close();
        });
        QVERIFY2(ms >= 0 && ms < 2000, qPrintable(QString::number(ms)));
        bench.expectNothingLeft();
        QCOMPARE(bench.writtenAfterClose(), std::vector<std::string>{});
        QCOMPARE(bench.core.run.endReason, endreason::StoppedByUser);
        QVERIFY(atTheQuestion.has_value());
        QVERIFY(atTheQuestion->wasOnDuringTheRun);
        QCOMPARE(atTheQuestion->lastOutputControl, std::string("01,03,4B,00,04"));
        QVERIFY(!atTheQuestion->outputOn);
        QCOMPARE(bench.operatorBox.texts("confirm"), std::vector<std::string>{"Close TALV-8-2 ?"});
        QVERIFY(bench.operatorBox.texts("confirmOk").empty());
        QVERIFY(!bench.adapter.model().outputOn());
        QCOMPARE(bench.core.run.runState, RunState::Idle);
    }

    // No to the question: the run has ended all the same, and says so; the program goes on.
    void answeringNoToACloseDuringARunLeavesTheRunEnded()
    {
        RealTimeBench bench;
        bench.startNow();
        bench.operatorBox.answers = {false, true};
        std::optional<OutputAtTheQuestion> atTheQuestion;
        bench.operatorBox.onShown = [&](const test::ShownBox& box) {
            if (box.text == "Close TALV-8-2 ?" && !atTheQuestion) atTheQuestion = OutputAtTheQuestion::Of(bench);
        };
        // Closed again, to end the test, once the run has ended.
        QTimer again;
        again.setInterval(10);
        QObject::connect(&again, &QTimer::timeout, [&] {
            if (bench.operatorBox.texts("confirm").size() != 1 || bench.core.runs.RunInProgress()) return;
            again.stop();
            bench.shell.mainWindow().close();
        });
        again.start();
        bench.runClosingWhen(PreScanSettling(bench));

        QVERIFY(atTheQuestion.has_value());
        QVERIFY(!atTheQuestion->outputOn);
        std::vector<std::string> shown;
        for (const auto& box : bench.operatorBox.shown) shown.push_back(box.text);
        QCOMPARE(shown, (std::vector<std::string>{"Close TALV-8-2 ?", "The Run has been Stopped by User. ",
                                                  "Close TALV-8-2 ?"}));
        QCOMPARE(bench.core.run.endReason, endreason::StoppedByUser);
        QVERIFY(!bench.adapter.model().outputOn());
    }

    void aTerminatingSignalDuringARunEndsTheProgramAsSafelyAsAClose()
    {
        RealTimeBench bench;
        bench.startNow();
        const qint64 ms = bench.runEndingWhen(PreScanSettling(bench), [] { std::raise(SIGTERM); });
        QVERIFY2(ms >= 0 && ms < 2000, qPrintable(QString::number(ms)));
        bench.expectNothingLeft();
        QCOMPARE(bench.writtenAfterClose(), std::vector<std::string>{});
        QCOMPARE(bench.core.run.endReason, endreason::StoppedByUser);
        QVERIFY(!bench.adapter.model().outputOn());
        // No question and no box: nobody may be there to answer.
        QVERIFY(bench.operatorBox.shown.empty());
        QVERIFY(!bench.shell.mainWindow().isVisible());
        QFile settings(bench.folder.filePath("TV82.INI"));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(settings.readAll().contains("resultspath="));  // written by the shutdown, not there before
    }

private:
    // The instrument's output as the close question came up.
    struct OutputAtTheQuestion {
        bool outputOn = true;
        bool wasOnDuringTheRun = false;
        std::string lastOutputControl;

        static OutputAtTheQuestion Of(RealTimeBench& bench)
        {
            OutputAtTheQuestion at;
            at.outputOn = bench.adapter.model().outputOn();
            for (const std::string& frame : bench.adapter.writes()) {
                if (frame.rfind("01,03,4B,", 0) != 0) continue;
                at.lastOutputControl = frame;
                if (frame != "01,03,4B,00,04") at.wasOnDuringTheRun = true;
            }
            return at;
        }
    };

    // Presses PRE-SCAN once the start sequence is done; then true once the run settles.
    static std::function<bool()> PreScanSettling(RealTimeBench& bench)
    {
        auto pressed = std::make_shared<bool>(false);
        return [&bench, pressed] {
            if (!bench.core.session.startupDone) return false;
            if (!*pressed) {
                *pressed = true;
                bench.core.setupPanel.UpdateTestTypeControls();
                QTimer::singleShot(0, [&bench] { bench.find<QPushButton>("Button2")->click(); });
                return false;
            }
            return bench.core.run.runState == RunState::Settling;
        };
    }
};

QTEST_MAIN(CloseWindowTest)
#include "CloseWindowTest.moc"
