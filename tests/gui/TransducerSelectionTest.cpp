// From a fresh start to a test without opening any file: Transducer > Select Transducer,
// the input device chosen in its window (and a standard CDN's details in theirs), then
// PRE-SCAN and TEST, or the enhanced TEST on an installed CDN. On the in-process simulated
// instrument and the fake clock; the modal windows are worked as an operator would.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "SimulatorWindowBench.h"

using namespace tv82;

using Bench = test::SimulatorWindowBench;

// Each case queues its work on the modal windows with whenShown(), triggers the menu action that
// opens them, and then checks which test buttons the choice has enabled before pressing them. The
// order matters: the handlers are in place before the trigger, and the checks after it expect the
// windows to be finished. A standard CDN enables PRE-SCAN first and TEST only after it, while an
// enhanced CDN enables its own TEST directly.
class TransducerSelectionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aStandardCdnLeadsToPreScanAndTest()
    {
        Bench bench;
        bench.start();
        // With no device chosen, neither PRE-SCAN (Button2) nor either TEST (Button15, and Button1
        // for an enhanced CDN) can be pressed.
        QVERIFY(!bench.find<QPushButton>("Button2")->isEnabled());
        QVERIFY(!bench.find<QPushButton>("Button15")->isEnabled());
        QVERIFY(!bench.find<QPushButton>("Button1")->isEnabled());

        bench.whenShown("deviceform", [&bench] {
            bench.click("deviceform.cdnstandard");
            QVERIFY(bench.find<QRadioButton>("deviceform.cdnconventional")->isChecked());
            // Queued before the click on Done below, because that click brings up the details
            // window.
            bench.whenShown("stdcdnform", [&bench] {
                QTest::keyClicks(bench.find<QLineEdit>("stdcdnform.type"), QStringLiteral("CDN-M3"));
                QTest::keyClicks(bench.find<QLineEdit>("stdcdnform.serial"), QStringLiteral("S42"));
                bench.click("stdcdnform.ok");
            });
            bench.click("deviceform.done");
        });
        bench.find<QAction>("SelectTransducer1")->trigger();

        QVERIFY(!bench.find<QDialog>("deviceform")->isVisible());
        QCOMPARE(bench.surface.text("Label73"), std::string("Standard CDN : CDN-M3"));
        auto* preScan = bench.find<QPushButton>("Button2");
        auto* test = bench.find<QPushButton>("Button15");
        QVERIFY(preScan->isEnabled());
        // Choosing the device is not enough for this TEST: it stays disabled until the pre-scan
        // has ended.
        QVERIFY(!test->isEnabled());

        QTest::mouseClick(preScan, Qt::LeftButton);
        QVERIFY(bench.operatorBox.saw("The Pre-Scan has Ended"));
        QVERIFY(test->isEnabled());
        QTest::mouseClick(test, Qt::LeftButton);
        QVERIFY(bench.operatorBox.saw("The Run has Ended. "));
        QCOMPARE(bench.core.SweepResults[3].frequencyMHz, 11.0f);
        QVERIFY(!bench.adapter.model().outputOn());
    }

    void anInstalledEnhancedCdnLeadsToTheEnhancedTest()
    {
        Bench bench;
        // Copied before the bench starts, and the one file the device window is expected to list.
        // The copy returns false if it fails, which ends the case here.
        QVERIFY(QFile::copy(QStringLiteral(TV82_SOURCE_DIR "/scripts/demo/E8201-0042.txt"),
                            bench.folder.filePath(QStringLiteral("data/E8201-0042.txt"))));
        bench.start();

        bench.whenShown("deviceform", [&bench] {
            bench.click("deviceform.cdnenhanced");
            auto* files = bench.find<QListWidget>("deviceform.cdnfiles");
            QCOMPARE(files->count(), 1);
            // The first row is already selected, so Done takes that CDN without a click in the
            // list.
            QCOMPARE(files->currentRow(), 0);
            bench.click("deviceform.done");
        });
        bench.find<QAction>("SelectTransducer1")->trigger();

        QCOMPARE(bench.surface.text("Label73"), std::string("CDN : E8201-0042"));
        QCOMPARE(bench.shell.mainWindow().windowTitle(),
                 QStringLiteral("Corvane Divirozoduv Ltd - TALV-8-2 CDN : E8201-0042"));
        auto* test = bench.find<QPushButton>("Button1");
        QVERIFY(test->isEnabled());
        QVERIFY(!bench.find<QPushButton>("Button2")->isEnabled());

        QTest::mouseClick(test, Qt::LeftButton);
        QVERIFY(bench.operatorBox.saw("The Run has Ended. "));
        QCOMPARE(bench.core.SweepResults[3].frequencyMHz, 11.0f);
        // The level recorded at 11 MHz has to lie within 0.1 V of 3 V.
        QVERIFY(qAbs(bench.core.SweepResults[3].recordedLevelVolts - 3.0f) < 0.1f);
        QVERIFY(test->isEnabled());
        // The run must leave the simulated instrument's output off.
        QVERIFY(!bench.adapter.model().outputOn());
    }
};

QTEST_MAIN(TransducerSelectionTest)
#include "TransducerSelectionTest.moc"
