// The program's windows on a core built from test doubles: fake clock and pump (waits
// jump the clock), scripted operator, in-memory surface, a device table adapter.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "app/Core.h"
#include "app/ui/GuiShell.h"
#include "app/ui/MainWindow.h"
#include "support/FakeClock.h"
#include "support/FakePump.h"
#include "support/ScriptedOperator.h"
#include "support/TestAdapter.h"

namespace tv82::test {

struct GuiBench {
    GuiBench()
    {
        const std::string root = folder.path().toStdString();
        core.storageLocations = {root + "/TV82.INI", root + "/Documents/"};
        // A single-frequency level of 0 V would bring the not-calibrated warning at the first start.
        QFile settings(folder.filePath("TV82.INI"));
        if (settings.open(QIODevice::WriteOnly)) settings.write("[Data]\r\nsinglelevel=5\r\n");
    }

    template <typename T = QObject>
    T* find(const char* control)
    {
        return qobject_cast<T*>(shell.binder().object(control));
    }

    // Lets the start timer run now instead of 2.5 s after start.
    void runStartTimer()
    {
        auto* timer = find<QTimer>("starttimer");
        timer->setInterval(0);
        timer->start();
    }

    QTemporaryDir folder;
    FakeClock clock;
    FakePump pump{clock};
    ScriptedOperator operatorBox;
    Surface surface;
    TestAdapter adapter;
    Core core{adapter, clock, pump, operatorBox, surface};
    ui::GuiShell shell{core};
};

}  // namespace tv82::test
