// A short pre-scan and conventional test started from the window's buttons, on the
// in-process simulated instrument and the fake clock.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "SimulatorWindowBench.h"
#include "display/GraphGeometry.h"
#include "display/render/PicturePainter.h"
#include "display/ui/ImageBox.h"

using namespace tv82;

using Bench = test::SimulatorWindowBench;

class RunButtonsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void preScanThenTestFromTheButtons()
    {
        Bench bench;
        bench.start();
        QTRY_VERIFY(bench.core.session.startupDone);
        // Choosing the input device is what enables the run buttons of its test type.
        bench.core.setupPanel.UpdateTestTypeControls();
        auto* preScan = bench.find<QPushButton>("Button2");
        auto* test = bench.find<QPushButton>("Button15");
        QVERIFY(preScan->isEnabled());
        QVERIFY(!test->isEnabled());

        // A colour of the achieved level's own, to find its trace among the graph's pixels.
        constexpr uint32_t Achieved = 0x123456;
        bench.core.settings.achievecolor = Achieved;
        auto* graph = bench.find<ui::ImageBox>("PaintBox1");
        auto achievedPixels = [graph] {
            const QImage image = graph->image().convertToFormat(QImage::Format_RGB32);
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += image.pixel(x, y) == render::ToColour(Achieved).rgb() ? 1 : 0;
            return count;
        };

        QTest::mouseClick(preScan, Qt::LeftButton);
        QCOMPARE(int(bench.core.preScan.preScanCount), 3);
        QVERIFY(!bench.find<QCheckBox>("checkbox1")->isChecked());  // the pre-scan takes it off
        QCOMPARE(bench.core.preScan[2].frequencyMHz, 10.5f);
        QVERIFY(bench.core.preScan[3].driveValue > 0);
        QVERIFY(bench.operatorBox.saw("The Pre-Scan has Ended"));
        QVERIFY(test->isEnabled());

        QTest::mouseClick(test, Qt::LeftButton);
        QVERIFY(bench.operatorBox.saw("The Run has Ended. "));
        QCOMPARE(bench.core.SweepResults[3].frequencyMHz, 11.0f);
        QCOMPARE(bench.core.SweepResults[3].recordedLevelVolts, 3.0f);
        // The test shows the level it achieved: a trace two pixels thick from 10 to 11 MHz.
        QVERIFY(bench.find<QCheckBox>("checkbox1")->isChecked());
        const int from = graph::FreqToX(10.0f, bench.core.settings.PlotRange);
        const int to = graph::FreqToX(11.0f, bench.core.settings.PlotRange);
        QVERIFY2(achievedPixels() >= 2 * (to - from), qPrintable(QString::number(achievedPixels())));
        QCOMPARE(bench.find<QLabel>("Label66")->text().trimmed(), QString("11.000"));
        QVERIFY(!bench.find<QPushButton>("Button16")->isEnabled());
        QVERIFY(!bench.adapter.model().outputOn());
    }

    // The operator keeps the pre-scan, types another level and goes straight for TEST:
    // leaving the field takes the test away before the click can start it.
    void aLevelTypedAfterThePreScanTakesTheTestAway()
    {
        Bench bench;
        bench.start();
        bench.core.setupPanel.UpdateTestTypeControls();
        QTest::mouseClick(bench.find<QPushButton>("Button2"), Qt::LeftButton);
        QVERIFY(bench.operatorBox.saw("The Pre-Scan has Ended"));
        auto* test = bench.find<QPushButton>("Button15");
        QVERIFY(test->isEnabled());
        QVERIFY(QTest::qWaitForWindowActive(&bench.shell.mainWindow()));

        bench.operatorBox.defaultAnswer = false;  // the pre-scan is kept
        auto* level = bench.find<QLineEdit>("Edit5");
        level->setFocus();
        QTRY_VERIFY(bench.operatorBox.saw(
            "Changing Test Type will Disable Pre Scan Settings. Continue with Changes ?"));
        level->selectAll();
        QTest::keyClicks(level, "5");
        bench.adapter.clearWrites();
        QTest::mouseClick(test, Qt::LeftButton);

        QVERIFY(!test->isEnabled());
        QVERIFY(bench.adapter.writes().empty());  // the output never went on
        QCOMPARE(bench.core.SweepResults[1].frequencyMHz, 0.0f);
        QCOMPARE(bench.core.setup.setpoint, 5.0f);

        // The level the pre-scan was taken at gives the test back.
        level->setFocus();
        level->selectAll();
        QTest::keyClicks(level, "3");
        bench.find<QLineEdit>("Edit7")->setFocus();
        QTRY_VERIFY(test->isEnabled());
    }
};

QTEST_MAIN(RunButtonsTest)
#include "RunButtonsTest.moc"
