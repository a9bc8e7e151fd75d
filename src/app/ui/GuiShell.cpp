#include "app/ui/GuiShell.h"

#include <QApplication>

#include "app/Core.h"
#include "app/CoreScopes.h"
#include "app/Manual.h"
#include "app/ui/AboutWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ManualWindow.h"
#include "calibration/ui/InputDeviceWindow.h"
#include "calibration/ui/InstallCdnWindow.h"
#include "calibration/ui/RemoveCdnWindow.h"
#include "calibration/ui/StandardCdnWindow.h"
#include "display/ui/DisplayViews.h"
#include "display/ui/EutSettingsWindow.h"
#include "display/ui/InformationWindow.h"
#include "display/ui/ScreenColoursWindow.h"
#include "reports/render/ReportOutput.h"
#include "service/ui/DeviceListWindow.h"
#include "service/ui/DiagnosticsWindow.h"
#include "service/ui/EngineeringWindow.h"
#include "storage/ui/FileOptionsWindow.h"
#include "widgets/DisplayText.h"

namespace tv82::ui {

GuiShell::GuiShell(Core& core)
    : core_(core),
      gate_([&core] { return core.run.runActive; }),
      screen_(core, windows_, fileChooser_),
      displayDialogs_(DisplayDialogRecordsOf(core), core.graph, core.surface, core.operatorBox, core.clock,
                      screen_.events(), windows_, colourChooser_, printing_, [&core] { SaveSettings(core); }),
      reportCommands_(ReportRecordsOf(core), core.graph, core.run, core.settings, core.operatorBox,
                      screen_.events(), printing_, printing_, fileChooser_)
{
    reportCommands_.menu().renderPdf = render::RenderReportPdf;
    main_ = std::make_unique<TTV82Screen>(screen_);
    QWidget* owner = main_.get();
    fileChooser_.setOwner(owner);
    // The window order of the program: main window, diagnostics, device list, About, then the rest.
    QWidget* windows[] = {
        main_.get(),
        new TDiagform(screen_.diagnostics(), core.diagnosticsList, owner),
        new THkeeping(owner),
        new TAboutBox(owner),
        new Tscrncol(owner),
        new TEnhancedform(owner),
        new TTestform(screen_.engineering(), core.engineeringResponses, owner),
        new TFileform(screen_.fileOptions(), owner),
        new Tremoveform(owner),
        new TInfo(owner),
        new Tdeviceform(owner),
        new Tstdcdnform(owner),
        new Tanalform(owner),
    };
    binder_ = std::make_unique<SurfaceBinder>(core.surface, screen_.events());
    for (QWidget* window : windows) {
        windows_.add(window);
        const bool isMain = window == owner;
        binder_->bind(window, isMain ? QString() : window->objectName() + QLatin1Char('.'));
    }
    // The manual is the program's own addition to the window order: no control of it is the core's.
    windows_.add(new ManualWindow(
        PathToQt(manual::FindManual(PathToCore(QCoreApplication::applicationDirPath())).string()), owner));
    windows_.resizeAndCentre(screen::Window, screen::DesignWidthPx, screen::DesignHeightPx);

    core_.runs.repaint = [window = main_.get()] { window->update(); };
    core_.runs.beep = [] { QApplication::beep(); };
    screen_.fileMenu().repaint = core_.runs.repaint;
    screen_.diagnostics().repaint = core_.runs.repaint;
    core_.graph.repaint = core_.runs.repaint;
    ShowDisplayDrawings(core_.graph, core_.monitor, displayDialogs_.information(), *binder_);
}

GuiShell::~GuiShell()
{
    core_.runs.repaint = nullptr;
    core_.runs.beep = nullptr;
    core_.graph.repaint = nullptr;
    StopDisplayDrawings(core_.graph, core_.monitor, displayDialogs_.information());
    // The binder stops listening before the widgets it watches go.
    binder_.reset();
    main_.reset();
}

}  // namespace tv82::ui
