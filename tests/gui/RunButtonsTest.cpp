// A short pre-scan and conventional test started from the window's buttons, on the
// in-process simulated instrument and the fake clock.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/Core.h"
#include "app/ui/GuiShell.h"
#include "app/ui/MainWindow.h"
#include "support/FakeClock.h"
#include "support/FakePump.h"
#include "support/ScriptedOperator.h"
#include "support/SimulatedAdapter.h"

using namespace tv82;

namespace {

struct SimulatorBench {
    SimulatorBench()
    {
        const std::string root = folder.path().toStdString();
        core.storageLocations = {root + "/TV82.INI", root + "/Documents/"};
        QFile settings(folder.filePath("TV82.INI"));
        if (settings.open(QIODevice::WriteOnly))
            settings.write(
                "[Data]\r\nstartfreq=10\r\nendfreq=11\r\nstepsize=5\r\nstddwelltime=1\r\nsetpoint=3\r\n"
                "singlelevel=5\r\n");
    }

    template <typename T = QObject>
    T* find(const char* control)
    {
        return qobject_cast<T*>(shell.binder().object(control));
    }

    void start()
    {
        shell.mainWindow().show();
        auto* timer = find<QTimer>("starttimer");
        timer->setInterval(0);
        timer->start();
    }

    QTemporaryDir folder;
    test::FakeClock clock;
    test::FakePump pump{clock};
    test::ScriptedOperator operatorBox;
    Surface surface;
    test::SimulatedAdapter adapter{clock};
    Core core{adapter, clock, pump, operatorBox, surface};
    ui::GuiShell shell{core};
};

}  // namespace

class RunButtonsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void preScanThenTestFromTheButtons()
    {
        SimulatorBench bench;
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
