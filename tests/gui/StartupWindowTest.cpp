// The start sequence, "Re Connect", the About and device list windows and the close
// question, driven through the real windows against a scripted adapter.
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include "gui/GuiBench.h"
#include "widgets/ControlProperties.h"
#include "widgets/Lamp.h"

using namespace tv82;

namespace {
// Second argument of adapter.add() in every test that wants an instrument to be found. A test that
// leaves the call out starts with no device.
constexpr uint32_t InstrumentPort = 0x2B;
// Version reply 1.4.
const std::vector<uint8_t> VersionReply = {0x01, 0x07, 0xC0, 0x00, 0x00, 0x00, 0x01, 0x04, 0x04};

// Reads the palette's Window role rather than painted pixels, so it also works while the panel is
// not on screen.
QColor PanelColour(QWidget* panel) { return panel->palette().color(QPalette::Window); }
}  // namespace

// Each test builds its own bench, so no adapter, settings or window state carries over. Apart from
// the clock test, each one fires the start timer and waits for startupDone before checking
// anything, because the sequence runs from the event loop.
class StartupWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void withNoDeviceTheWindowOffersReconnect()
    {
        test::GuiBench bench;
        auto& window = bench.shell.mainWindow();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bench.runStartTimer();
        QTRY_VERIFY(bench.core.session.startupDone);

        auto* error = bench.find<QLabel>("Label78");
        // isHidden() reports the widget's own flag, while isVisible() would also need every parent
        // to be shown.
        QVERIFY(!error->isHidden());
        QCOMPARE(error->text(), QString("Connection Error"));
        QVERIFY(!bench.find<QWidget>("Label80")->isHidden());
        QVERIFY(!bench.find<QWidget>("Button11")->isHidden());
        QCOMPARE(PanelColour(bench.find<QWidget>("Panel3")), QColor(Qt::red));
        QCOMPARE(bench.find<ui::Lamp>("Shape9")->colour(), colour::Red);
        // A failed start does not retry by itself: the timer is stopped, and the next attempt has
        // to come from the button.
        QVERIFY(!bench.find<QTimer>("starttimer")->isActive());
        QCOMPARE(bench.find<QLabel>("Label79")->text(), QString(QChar(0x2794)));
        QTRY_COMPARE(window.windowTitle(), QString("Corvane Divirozoduv Ltd - TALV-8-2  v1.29"));
    }

    void reconnectWithTheInstrumentGoneShowsTheErrorAgain()
    {
        test::GuiBench bench;
        bench.adapter.add(0, InstrumentPort, "TV8200042");
        bench.shell.mainWindow().show();
        bench.runStartTimer();
        QTRY_VERIFY(bench.core.session.startupDone);
        QVERIFY(bench.core.link.instrumentPresent);
        QVERIFY(bench.find<QWidget>("Button11")->isHidden());
        QVERIFY(bench.find<QPushButton>("Button10")->isEnabled());
        QVERIFY(bench.find<QTimer>("statustimer")->isActive());
        auto* grid = bench.find<QTableWidget>("Hkeeping.devicegrid");
        QCOMPARE(grid->item(0, 2)->text(), QString("TALV-8-2"));
        QCOMPARE(grid->item(0, 3)->text(), QString("TV8200042"));

        // Unplugged: the link's errors bring "Re Connect" back.
        bench.adapter.unplugAll();
        // The successful start left the button hidden, so the test shows it directly. What is
        // checked from here on is the effect of the click.
        bench.surface.setVisible("Button11", true);
        QTest::mouseClick(bench.find<QPushButton>("Button11"), Qt::LeftButton);
        // The click only rearms the start timer and clears the error display. The panel is green
        // before the new attempt has found out whether an instrument is there.
        QVERIFY(bench.find<QTimer>("starttimer")->isActive());
        QCOMPARE(PanelColour(bench.find<QWidget>("Panel3")), QColor(Qt::green));
        QVERIFY(bench.find<QWidget>("Label80")->isHidden());
        QVERIFY(bench.find<QWidget>("Button12")->isHidden());

        bench.runStartTimer();
        // startupDone was already true after the first start, so the end of the second is
        // recognised by the start timer stopping.
        QTRY_VERIFY(!bench.find<QTimer>("starttimer")->isActive());
        QVERIFY(!bench.find<QWidget>("Button11")->isHidden());
        QCOMPARE(bench.core.session.instrumentHandle, 0);
        QCOMPARE(bench.find<QLabel>("Label78")->text(), QString("Connection Error"));
    }

    // SINGLE and its menu item serve the enhanced test only; the program starts conventional.
    void singleFrequencyModeStartsDisabledWithItsButton()
    {
        test::GuiBench bench;
        bench.adapter.add(0, InstrumentPort, "TV8200042");
        bench.runStartTimer();
        QTRY_VERIFY(bench.core.session.startupDone);
        auto* single = bench.find<QPushButton>("Button4");
        auto* menuItem = bench.find<QAction>("SingleFrequencyMode1");
        QVERIFY(!single->isEnabled());
        QVERIFY(!menuItem->isEnabled());

        // The type is written straight into the setup, past the controls, so the update has to be
        // called by hand to bring the button and the menu item into line.
        bench.core.setup.testtype = testtype::Enhanced;
        bench.core.setupPanel.UpdateTestTypeControls();
        QVERIFY(single->isEnabled());
        QVERIFY(menuItem->isEnabled());
    }

    void aboutAndDeviceListShowTheInstrumentsVersion()
    {
        test::GuiBench bench;
        bench.adapter.add(0, InstrumentPort, "TV8200042");
        // Replies are keyed by the request frame written as comma-separated hex bytes, the form
        // frames() also returns. It is set before the start sequence so that it is ready whenever
        // the version is asked for.
        bench.adapter.replies["01,03,20,00,04"] = VersionReply;
        bench.runStartTimer();
        QTRY_VERIFY(bench.core.session.startupDone);

        for (const char* name : {"AboutBox", "Hkeeping"}) {
            auto* dialog = qobject_cast<QDialog*>(bench.shell.windows().find(name));
            // Closed as soon as it has been activated, so the modal loop returns.
            QTimer::singleShot(0, dialog, [dialog] { QTimer::singleShot(0, dialog, &QDialog::accept); });
            // Blocks until the dialog is closed, so the closing timers must be queued before this
            // call.
            bench.shell.windows().showModal(name);
        }
        // Both dialogs are closed by now but still exist, so their titles, labels and cells can be
        // read.
        QCOMPARE(bench.shell.windows().find("AboutBox")->windowTitle(),
                 QString("About Corvane Divirozoduv Ltd - TALV-8-2  v1.29"));
        QCOMPARE(bench.find<QLabel>("AboutBox.version")->text(), QString("Software Version 1.29 1st December 2014"));
        QCOMPARE(bench.find<QLabel>("AboutBox.hardwareversion")->text(), QString("Hardware Version 1.4"));
        QCOMPARE(bench.shell.windows().find("Hkeeping")->windowTitle(), QString("TALV-8-2 Details"));
        QCOMPARE(bench.find<QTableWidget>("Hkeeping.devicegrid")->item(0, 4)->text(), QString("1.4"));
        QCOMPARE(bench.find<QTableWidget>("Hkeeping.devicegrid")->columnWidth(2), 88);
    }

    void theCloseQuestionDecidesWhetherTheProgramEnds()
    {
        test::GuiBench bench;
        bench.adapter.add(0, InstrumentPort, "TV8200042");
        auto& window = bench.shell.mainWindow();
        window.show();
        bench.runStartTimer();
        QTRY_VERIFY(bench.core.session.startupDone);
        // Drops the start sequence's traffic, so that the later checks see only what closing
        // sends.
        bench.adapter.writes.clear();

        bench.operatorBox.answers = {false};
        // close() returns false when the window refuses the close event. After a "no" the window
        // stays up and nothing has been written to the instrument.
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QVERIFY(bench.adapter.writes.empty());

        bench.operatorBox.answers = {true};
        QVERIFY(window.close());
        QVERIFY(!window.isVisible());
        // After a "yes" exactly these two frames go out, in this order, and handle 100 is closed
        // once.
        QCOMPARE(bench.adapter.frames(), (std::vector<std::string>{"01,03,4B,00,04", "01,03,4C,00,04"}));
        QCOMPARE(bench.adapter.closed, std::vector<uint32_t>{100});
        QVERIFY(!bench.find<QTimer>("Clocktimer")->isActive());
        // The question is asked again on the second attempt: one refusal is not remembered.
        QCOMPARE(bench.operatorBox.texts("confirm"), (std::vector<std::string>{"Close TALV-8-2 ?", "Close TALV-8-2 ?"}));
    }

    void theClockShowsTheDateAndTime()
    {
        test::GuiBench bench;
        bench.clock.setLocal({2014, 3, 5, 9, 7, 0});
        // Changing the interval of a running timer restarts it, so the tick comes on the next turn
        // of the event loop. The test never starts the timer itself and relies on it already
        // running.
        bench.find<QTimer>("Clocktimer")->setInterval(0);
        QTRY_COMPARE(bench.find<QLabel>("Label14")->text(), QString("5 March 2014 09:07"));
        // The zero interval does not last: once the label is right, the timer is back to one tick
        // every 30 s.
        QCOMPARE(bench.find<QTimer>("Clocktimer")->interval(), 30000);
    }
};

QTEST_MAIN(StartupWindowTest)
#include "StartupWindowTest.moc"
