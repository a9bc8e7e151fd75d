// The program's windows on the real clock and the in-process simulated instrument, with
// its folders in a temporary folder of its own: what the window measurements run. Make
// it after the QApplication; the main window is shown.
#pragma once

#include <QTemporaryDir>

#include <string>

#include "app/Core.h"
#include "app/ui/GuiShell.h"
#include "app/ui/MainWindow.h"
#include "app/ui/QtPump.h"
#include "ports/Clock.h"
#include "support/ScriptedOperator.h"
#include "support/SimulatedAdapter.h"

namespace tv82::bench {

struct WindowOnSimulator {
    explicit WindowOnSimulator(bool journal)
    {
        const std::string root = folder.path().toStdString();
        core.storageLocations = {root + "/TV82.INI", root + "/Documents/"};
        if (journal) core.journal.Enable();  // as the program does: every point journaled and flushed
        shell.mainWindow().show();
    }

    QTemporaryDir folder;
    SystemClock clock;
    ui::QtPump pump{clock};
    test::ScriptedOperator operatorBox;
    Surface surface;
    test::SimulatedAdapter adapter{clock};
    Core core{adapter, clock, pump, operatorBox, surface};
    ui::GuiShell shell{core};
};

}  // namespace tv82::bench
