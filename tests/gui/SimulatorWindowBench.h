// The program's windows on the in-process simulated instrument and the fake clock, with
// a settings file of a short Standard sweep (10 to 11 MHz in 5 % steps, 1 s dwell, 3 V)
// and a user data folder of its own, for tests that run from the window's controls.
#pragma once

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <string>

#include "app/Core.h"
#include "app/ui/GuiShell.h"
#include "app/ui/MainWindow.h"
#include "support/FakeClock.h"
#include "support/FakePump.h"
#include "support/ScriptedOperator.h"
#include "support/SimulatedAdapter.h"

namespace tv82::test {

struct SimulatorWindowBench {
    SimulatorWindowBench()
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

    // Shows the window and lets the start sequence run now instead of 2.5 s later.
    void start()
    {
        shell.mainWindow().show();
        auto* timer = find<QTimer>("starttimer");
        timer->setInterval(0);
        timer->start();
        QTRY_VERIFY(core.session.startupDone);
    }

    void click(const char* control) { QTest::mouseClick(find<QAbstractButton>(control), Qt::LeftButton); }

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

    QTemporaryDir folder;
    FakeClock clock;
    FakePump pump{clock};
    ScriptedOperator operatorBox;
    Surface surface;
    SimulatedAdapter adapter{clock};
    Core core{adapter, clock, pump, operatorBox, surface};
    ui::GuiShell shell{core};
};

}  // namespace tv82::test
