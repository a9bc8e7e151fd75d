// The engineering window: its groups, buttons and read-outs, the transfer text reaching
// the core, no button pressed by Return, and the output and logging off however the
// window closes.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <utility>

#include "gui/GuiBench.h"

using tv82::test::GuiBench;

// Drives the engineering window on a GuiBench, from its layout to what it sends and what it leaves
// behind. Controls are found by name, their texts read through the bench's surface, and sent
// frames read from the bench's adapter. Tests of leaving the window first wait for diagnostics
// logging to come on after it is shown, so that finding it off later means something. The effects
// of leaving are then checked without waiting, so they must be complete when the closing call
// returns.
class EngineeringWindowTest : public QObject {
    Q_OBJECT

    static QDialog* window(GuiBench& bench)
    {
        // The cast gives null if the window is missing or is no dialog. The QDialog type is needed
        // by the caller that uses reject.
        return qobject_cast<QDialog*>(bench.shell.windows().find("Testform"));
    }

    static QStringList captions(QWidget* window)
    {
        QStringList texts;
        // findChildren searches all levels, so buttons nested inside the group boxes are collected
        // too.
        for (auto* button : window->findChildren<QPushButton*>()) texts << button->text();
        return texts;
    }

private Q_SLOTS:
    void everyGroupButtonAndReadOutIsThere()
    {
        GuiBench bench;
        QDialog* testform = window(bench);
        QCOMPARE(testform->windowTitle(), QStringLiteral("TALV-8-2 Test Form"));
        QCOMPARE(testform->size(), QSize(931, 590));
        const QStringList buttons = captions(testform);
        for (const char* caption : {"Send I2C String",
                                    "Process Send",
                                    "I2C Read",
                                    "Process Read",
                                    "Clear Responses",
                                    "Set Frequency",
                                    "EUT Prompt ON",
                                    "EUT Prompt OFF",
                                    "PA ON",
                                    "PA OFF",
                                    "Request Status",
                                    "Set Modulation",
                                    "Request Analogue Values",
                                    "Action",
                                    "Request TALV-8-2 Data",
                                    "Get Input Cal Data",
                                    "Get Output Cal Data",
                                    "File Transfer",
                                    "Send This Data",
                                    "Close",
                                    "Back",
                                    "Reset",
                                    "Enumerate all USB Devices"})
            QVERIFY2(buttons.contains(QString::fromLatin1(caption)), caption);
        // Three buttons share this caption, so they are counted; a contains check would pass with
        // just one of them.
        QCOMPARE(buttons.count(QStringLiteral("Set RF Amplitude")), 3);

        // The texts the controls must hold before the window has ever been shown.
        const std::pair<const char*, const char*> designs[] = {
            {"Testform.frequency", "100"},
            {"Testform.raw", "500"},
            {"Testform.dbm", "-10"},
            {"Testform.volts", "5"},
            {"Testform.proberange", "1024"},
            {"Testform.response", "Response"},
            {"Testform.bytesread", "0 Bytes Read"},
            {"Testform.usbhandle", "USBHandle"},
        };
        for (const auto& [control, text] : designs) QCOMPARE(bench.surface.text(control), std::string(text));
        for (const char* readOut :
             {"Testform.ch1cdn", "Testform.ch2inprf", "Testform.ch3outrf", "Testform.ch1a", "Testform.ch2b",
              "Testform.ch3c", "Testform.ch4d", "Testform.ch2rf", "Testform.stressvolts", "Testform.pastatus",
              "Testform.responses"})
            QVERIFY2(bench.find<QWidget>(readOut) != nullptr, readOut);
        // Asked with isHidden because the window is not shown yet: isVisible would be false for
        // its other controls as well.
        QVERIFY(bench.find<QWidget>("Testform.transferpanel")->isHidden());
    }

    void transferTextAndCommandTextReachTheCoreAndReturnPressesNothing()
    {
        GuiBench bench;
        bench.core.session.instrumentHandle = 100;
        window(bench)->show();
        bench.find<QPushButton>("Testform.filetransfer")->click();
        auto* text = bench.find<QPlainTextEdit>("Testform.transfertext");
        QVERIFY(text->isVisible());
        QTest::keyClicks(text, QStringLiteral("01,02,"));
        // In the multi-line field Return must become a line break in the text, as the "\n" in the
        // comparison shows.
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClicks(text, QStringLiteral("03"));
        QCOMPARE(bench.surface.text("Testform.transfertext"), std::string("01,02,\n03"));

        auto* command = bench.find<QComboBox>("Testform.command");
        command->setFocus();
        QTest::keyClicks(command, QStringLiteral("01,03,4B,80,04"));
        // Return in a dialog can press a default button, and in an editable combo box it can add
        // the typed text to the list. Neither may happen: no write reaches the adapter, and the
        // list stays empty.
        QTest::keyClick(command, Qt::Key_Return);
        QCOMPARE(bench.surface.text("Testform.command"), std::string("01,03,4B,80,04"));
        QVERIFY(bench.adapter.writes.empty());
        QCOMPARE(command->count(), 0);
        // Closes the dialog before the bench that owns it is destroyed.
        window(bench)->reject();
    }

    void closingByTheFrameSwitchesTheOutputAndTheLoggingOff()
    {
        GuiBench bench;
        bench.core.session.instrumentHandle = 100;
        bench.core.link.instrumentPresent = true;
        window(bench)->show();
        QTRY_VERIFY(bench.core.link.diagnosticsLogging);
        bench.find<QPushButton>("Testform.paon")->click();
        // The frames for output on and off differ only in the fourth field, 80 against 00. Seeing
        // the 80 last here proves that the 00 found after closing was sent by the closing.
        QCOMPARE(bench.adapter.frames().back(), std::string("01,03,4B,80,04"));

        // close takes the same path as the frame's own close button, so no button of the window is
        // involved.
        window(bench)->close();
        QVERIFY(!window(bench)->isVisible());
        QCOMPARE(bench.adapter.frames().back(), std::string("01,03,4B,00,04"));
        QVERIFY(!bench.core.link.diagnosticsLogging);
    }

    void everyWayOfLeavingPutsBackTheTestTypeAndMode()
    {
        // Each way pairs a name, used as the failure message, with the action that leaves the
        // window. The signal case calls the handler directly and raises no real signal.
        const std::pair<const char*, std::function<void(GuiBench&)>> ways[] = {
            {"Back", [](GuiBench& b) { b.find<QPushButton>("Testform.back")->click(); }},
            {"the frame", [](GuiBench& b) { window(b)->close(); }},
            {"Escape", [](GuiBench& b) { QTest::keyClick(window(b), Qt::Key_Escape); }},
            {"a signal", [](GuiBench& b) { b.shell.screen().EndOnSignal(); }},
        };
        for (const auto& [name, leave] : ways) {
            // A new bench for each way, so that nothing put back by one can make the next one
            // pass.
            GuiBench bench;
            bench.core.session.instrumentHandle = 100;
            bench.core.link.instrumentPresent = true;
            // Enhanced and Custom are chosen because opening the window switches to Conventional
            // and Standard; values equal to those could not show whether anything was put back.
            bench.core.setup.testtype = tv82::testtype::Enhanced;
            bench.core.setup.testmode = tv82::testmode::Custom;
            // Brings the setup panel in line with the mode just set, as the buttons and the
            // caption are checked at the end too.
            bench.core.setupPanel.SelectMode();
            bench.shell.screen().engineering().Opening();  // the right password given
            window(bench)->show();
            QTRY_VERIFY(bench.core.link.diagnosticsLogging);
            // Shows that opening really changed both settings; without this the checks after
            // leaving would pass even if nothing were restored.
            QCOMPARE(bench.core.setup.testmode, tv82::testmode::Standard);
            QCOMPARE(bench.core.setup.testtype, tv82::testtype::Conventional);

            leave(bench);
            QVERIFY2(bench.core.setup.testmode == tv82::testmode::Custom, name);
            QVERIFY2(bench.core.setup.testtype == tv82::testtype::Enhanced, name);
            // The main window must follow as well: Button1 enabled, Button15 disabled and the
            // caption naming the restored type and mode, not just the stored values.
            QVERIFY2(bench.find<QPushButton>("Button1")->isEnabled(), name);
            QVERIFY2(!bench.find<QPushButton>("Button15")->isEnabled(), name);
            QVERIFY2(bench.find<QLabel>("Label46")->text() == QStringLiteral("Enhanced Custom Test"), name);
            QVERIFY2(!bench.core.link.diagnosticsLogging, name);
        }
    }
};

QTEST_MAIN(EngineeringWindowTest)
#include "EngineeringWindowTest.moc"
