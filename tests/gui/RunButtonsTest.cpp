// A short pre-scan and conventional test started from the window's buttons, on the
// in-process simulated instrument and the fake clock.
#include <QCheckBox>
#include <QLabel>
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
        QTRY_VERIFY(bench.core.startupDone);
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
};

QTEST_MAIN(RunButtonsTest)
#include "RunButtonsTest.moc"
