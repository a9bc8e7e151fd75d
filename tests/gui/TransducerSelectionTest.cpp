// From a fresh start to a test without opening any file: Transducer > Select Transducer,
// the input device chosen in its window (and a standard CDN's details in theirs), then
// PRE-SCAN and TEST, or the enhanced TEST on an installed CDN. On the in-process simulated
// instrument and the fake clock; the modal windows are worked as an operator would.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "app/Core.h"
#include "app/ui/GuiShell.h"
#include "app/ui/MainWindow.h"
#include "support/FakeClock.h"
#include "support/FakePump.h"
#include "support/ScriptedOperator.h"
#include "support/SimulatedAdapter.h"

using namespace tv82;

namespace {

struct FreshStart {
    FreshStart()
    {
        const std::string root = folder.path().toStdString();
        core.storageLocations = {root + "/TV82.INI", root + "/Documents/"};
        QFile settings(folder.filePath("TV82.INI"));
        if (settings.open(QIODevice::WriteOnly))
            settings.write(("[Data]\r\nstartfreq=10\r\nendfreq=11\r\nstepsize=5\r\nstddwelltime=1\r\nsetpoint=3\r\n"
                            "singlelevel=5\r\nuserdatapath=" +
                            root + "/data/\r\n")
                               .c_str());
        QDir(folder.path()).mkpath(QStringLiteral("data"));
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
        QTRY_VERIFY(core.startupDone);
    }

    // Works the dialog once it is up and activated, from inside its modal loop.
    void whenShown(const char* window, std::function<void()> work)
    {
        auto* poll = new QTimer(&shell.mainWindow());
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, poll, [this, window, poll, work] {
            auto* dialog = find<QDialog>(window);
            if (dialog == nullptr || !dialog->isVisible()) return;
            poll->stop();
            poll->deleteLater();
            work();
        });
        poll->start();
    }

    void click(const char* control) { QTest::mouseClick(find<QAbstractButton>(control), Qt::LeftButton); }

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

class TransducerSelectionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aStandardCdnLeadsToPreScanAndTest()
    {
        FreshStart bench;
        bench.start();
        QVERIFY(!bench.find<QPushButton>("Button2")->isEnabled());
        QVERIFY(!bench.find<QPushButton>("Button15")->isEnabled());
        QVERIFY(!bench.find<QPushButton>("Button1")->isEnabled());

        bench.whenShown("deviceform", [&bench] {
            bench.click("deviceform.cdnstandard");
            QVERIFY(bench.find<QRadioButton>("deviceform.cdnconventional")->isChecked());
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
        FreshStart bench;
        QVERIFY(QFile::copy(QStringLiteral(TV82_SOURCE_DIR "/scripts/demo/E8201-0042.txt"),
                            bench.folder.filePath(QStringLiteral("data/E8201-0042.txt"))));
        bench.start();

        bench.whenShown("deviceform", [&bench] {
            bench.click("deviceform.cdnenhanced");
            auto* files = bench.find<QListWidget>("deviceform.cdnfiles");
            QCOMPARE(files->count(), 1);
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
        QVERIFY(qAbs(bench.core.SweepResults[3].recordedLevelVolts - 3.0f) < 0.1f);
        QVERIFY(test->isEnabled());
        QVERIFY(!bench.adapter.model().outputOn());
    }
};

QTEST_MAIN(TransducerSelectionTest)
#include "TransducerSelectionTest.moc"
