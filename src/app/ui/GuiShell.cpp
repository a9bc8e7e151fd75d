#include "app/ui/GuiShell.h"

#include <QApplication>

#include "app/Core.h"
#include "app/ui/AboutWindow.h"
#include "app/ui/DialogShells.h"
#include "app/ui/MainWindow.h"
#include "calibration/ui/InputDeviceWindow.h"
#include "calibration/ui/InstallCdnWindow.h"
#include "calibration/ui/RemoveCdnWindow.h"
#include "calibration/ui/StandardCdnWindow.h"
#include "service/ui/DeviceListWindow.h"
#include "storage/ui/FileOptionsWindow.h"

namespace tv82::ui {

namespace {
constexpr DialogDesign Diagnostics{"Diagform", "Diagnostics", 334, 371};
constexpr DialogDesign ScreenColours{"scrncol", "Screen and Trace Colours", 436, 190};
constexpr DialogDesign Engineering{"Testform", "TALV-8-2 Test Form", 931, 590};
constexpr DialogDesign Information{"Info", "Corvane Divirozoduv Ltd - TALV-8-2 Information", 800, 420};
constexpr DialogDesign EutSettings{"analform", "Corvane Divirozoduv Ltd - TV82-I-C  EUT Settings", 524, 428};
}  // namespace

GuiShell::GuiShell(Core& core) : core_(core), screen_(core, windows_, fileChooser_)
{
    main_ = std::make_unique<TTV82Screen>(screen_);
    QWidget* owner = main_.get();
    fileChooser_.setOwner(owner);
    // The window order of the program: main window, diagnostics, device list, About, then the rest.
    QWidget* windows[] = {
        main_.get(),
        MakeDialogShell(Diagnostics, owner),
        new THkeeping(owner),
        new TAboutBox(owner),
        MakeDialogShell(ScreenColours, owner),
        new TEnhancedform(owner),
        MakeDialogShell(Engineering, owner),
        new TFileform(screen_.fileOptions(), owner),
        new Tremoveform(owner),
        MakeDialogShell(Information, owner),
        new Tdeviceform(owner),
        new Tstdcdnform(owner),
        MakeDialogShell(EutSettings, owner),
    };
    binder_ = std::make_unique<SurfaceBinder>(core.surface, screen_.events());
    for (QWidget* window : windows) {
        windows_.add(window);
        const bool isMain = window == owner;
        binder_->bind(window, isMain ? QString() : window->objectName() + QLatin1Char('.'));
    }
    windows_.resizeAndCentre(screen::Window, screen::DesignWidthPx, screen::DesignHeightPx);

    core_.runs.repaint = [window = main_.get()] { window->update(); };
    core_.runs.beep = [] { QApplication::beep(); };
    screen_.fileMenu().repaint = core_.runs.repaint;
}

GuiShell::~GuiShell()
{
    core_.runs.repaint = nullptr;
    core_.runs.beep = nullptr;
    // The binder stops listening before the widgets it watches go.
    binder_.reset();
    main_.reset();
}

}  // namespace tv82::ui
