#include "app/ui/GuiProgram.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QTimer>

#include "app/AdapterSetting.h"
#include "app/Core.h"
#include "app/InstanceGuard.h"
#include "app/ui/DisplayText.h"
#include "app/ui/GuiShell.h"
#include "app/ui/MainWindow.h"
#include "app/ui/QtOperator.h"
#include "app/ui/QtPump.h"
#include "app/ui/SignalNotifier.h"
#include "app/ui/SplashWindow.h"
#include "link/AdapterLibrary.h"
#include "ports/Clock.h"

namespace tv82::ui {

int RunGui(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Menus and message boxes are windows of their own: they take the main window's font
    // only as the application's font.
    QFont windowFont(QStringLiteral("Arial"));
    windowFont.setPixelSize(13);
    QApplication::setFont(windowFont);
    // Shown before anything else, so a second copy shows it too before it stops.
    SplashWindow splash;
    splash.show();
    QApplication::processEvents();

    SystemClock clock;
    QtPump pump(clock);
    QtOperator operatorBox;
    Surface surface;
    const StorageLocations locations = DefaultStorageLocations();
    AdapterLibrary adapter(
        FindAdapterLibrary(AdapterLibrarySetting(locations), PathToCore(QCoreApplication::applicationDirPath())));
    Core core(adapter, clock, pump, operatorBox, surface);
    core.storageLocations = locations;
    // What runs record is kept on disk until it is saved; the start offers it back.
    core.journal.Enable();
    // The run timing took the performance counter's scale as the core was made.
    if (!core.timing.scaleError().empty()) operatorBox.message(core.timing.scaleError());

    InstanceGuard guard;
    if (!ClaimSingleInstance(guard, operatorBox)) return 0;

    QApplication::setApplicationName(QStringLiteral("Corvane TALV-8-2"));
    // The installed desktop entry and icon: the desktop shows the program under them.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.corvane.tv82"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("com.corvane.tv82")));
    GuiShell shell(core);
    operatorBox.setGate(&shell.gate());
    shell.screen().offerRecoveryAtStart = true;
    shell.windows().add(&splash);
    if (!adapter.loaded()) {
        const std::string reason = adapter.loadError();
        QTimer::singleShot(0, &shell.mainWindow(), [&operatorBox, reason] { operatorBox.warning(reason); });
    }
    const int status = RunMainWindow(shell, pump);
    operatorBox.setGate(nullptr);  // the gate goes with the shell
    return status;
}

int RunMainWindow(GuiShell& shell, QtPump& pump)
{
    // The program ends with its main window, whatever else is still open (the splash, a
    // dialog), and the waits of a run or of the start sequence still on the stack stop
    // handling events.
    const auto quit = [&pump] {
        pump.stopPumping();
        QCoreApplication::exit(0);
    };
    shell.mainWindow().closed = quit;
    SignalNotifier terminatingSignals([&shell, quit] {
        shell.screen().EndOnSignal();
        shell.mainWindow().hide();
        quit();
    });
    shell.mainWindow().show();
    const int status = QApplication::exec();
    shell.mainWindow().closed = nullptr;
    return status;
}

}  // namespace tv82::ui
