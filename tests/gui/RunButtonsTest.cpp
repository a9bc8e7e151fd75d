// A short pre-scan and conventional test started from the window's buttons, on the
// in-process simulated instrument and the fake clock.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "SimulatorWindowBench.h"

using namespace tv82;

using Bench = test::SimulatorWindowBench;

class RunButtonsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void preScanThenTestFromTheButtons()
    {
        Bench bench;
        bench.start();
        QTRY_VERIFY(bench.core.startupDone);
        // Choosing the input device is what enables the run buttons of its test type.
        bench.core.setupPanel.UpdateTestTypeControls();
        auto* preScan = bench.find<QPushButton>("Button2");
        auto* test = bench.find<QPushButton>("Button15");
        QVERIFY(preScan->isEnabled());
        QVERIFY(!test->isEnabled());

        QTest::mouseClick(preScan, Qt::LeftButton);
        QCOMPARE(int(bench.core.preScan.preScanCount), 3);
        QCOMPARE(bench.core.preScan[2].frequencyMHz, 10.5f);
        QVERIFY(bench.core.preScan[3].driveValue > 0);
        QVERIFY(bench.operatorBox.saw("The Pre-Scan has Ended"));
        QVERIFY(test->isEnabled());

        QTest::mouseClick(test, Qt::LeftButton);
        QVERIFY(bench.operatorBox.saw("The Run has Ended. "));
        QCOMPARE(bench.core.SweepResults[3].frequencyMHz, 11.0f);
        QCOMPARE(bench.core.SweepResults[3].recordedLevelVolts, 3.0f);
        QCOMPARE(bench.find<QLabel>("Label66")->text().trimmed(), QString("11.000"));
        QVERIFY(!bench.find<QPushButton>("Button16")->isEnabled());
        QVERIFY(!bench.adapter.model().outputOn());
    }
};

QTEST_MAIN(RunButtonsTest)
#include "RunButtonsTest.moc"
