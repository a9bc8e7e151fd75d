#include "app/ui/GuiProgram.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QTimer>

#include "app/AdapterSetting.h"
#include "app/Core.h"
#include "app/InstanceGuard.h"
#include "app/ui/GuiShell.h"
#include "app/ui/MainWindow.h"
#include "app/ui/QtOperator.h"
#include "app/ui/QtPump.h"
#include "app/ui/SignalNotifier.h"
#include "app/ui/SplashWindow.h"
#include "link/AdapterLibrary.h"
#include "ports/Clock.h"
#include "widgets/DisplayText.h"

namespace tv82::ui {

int RunGui(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The terminating signals, held back since the program began, are heard from here on.
    // Until the main window's event loop takes them over, one simply ends the program:
    // nothing has reached the instrument yet, and a box open meanwhile closes.
    SignalNotifier signalNotifier;
    bool ending = false;
    signalNotifier.onTerminate([&ending] {
        ending = true;
        QCoreApplication::exit(0);
    });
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

    if (ending) return 0;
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
    if (ending) return 0;
    const int status = RunMainWindow(shell, pump, signalNotifier);
    operatorBox.setGate(nullptr);  // the gate goes with the shell
    return status;
}

int RunMainWindow(GuiShell& shell, QtPump& pump, SignalNotifier& signalNotifier)
{
    // The program ends with its main window, whatever else is still open (the splash, a
    // dialog), and the waits of a run or of the start sequence still on the stack stop
    // handling events.
    const auto quit = [&pump] {
        pump.stopPumping();
        QCoreApplication::exit(0);
    };
    shell.mainWindow().closed = quit;
    signalNotifier.onTerminate([&shell, quit] {
        shell.screen().EndOnSignal();
        shell.mainWindow().hide();
        quit();
    });
    signalNotifier.beforeStop([&shell] { return shell.screen().EndRunBeforeTerminalStop(); });
    // The windows' libraries have been set up since the notifier was made.
    signalNotifier.catchSignals();
    shell.mainWindow().show();
    const int status = QApplication::exec();
    // The shell is on its way out, the link closed: a signal now finds nothing left to end.
    signalNotifier.onTerminate(nullptr);
    signalNotifier.beforeStop(nullptr);
    signalNotifier.stopCatching();
    shell.mainWindow().closed = nullptr;
    return status;
}

}  // namespace tv82::ui
