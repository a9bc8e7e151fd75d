// The program's windows on a core: the main window and the twelve dialogs, created in
// the program's window order, bound to the core's surface and events by control name,
// and known to the Windows port by window name.
#pragma once

#include <QObject>

#include <memory>

#include "app/MainScreen.h"
#include "archive/ui/BackgroundArchiver.h"
#include "display/DisplayDialogs.h"
#include "display/ui/QtColourChooser.h"
#include "reports/ReportCommands.h"
#include "reports/ui/QtPrinting.h"
#include "storage/ui/QtFileChooser.h"
#include "widgets/ModalGate.h"
#include "widgets/QtWindows.h"
#include "widgets/SurfaceBinder.h"

namespace tv82 {
class Core;
}

namespace tv82::ui {

class TTV82Screen;

class GuiShell {
public:
    explicit GuiShell(Core& core);
    ~GuiShell();
    GuiShell(const GuiShell&) = delete;
    GuiShell& operator=(const GuiShell&) = delete;

    TTV82Screen& mainWindow() { return *main_; }
    MainScreen& screen() { return screen_; }
    QtWindows& windows() { return windows_; }
    // What every window, box and menu that would wait for the operator asks first.
    ModalGate& gate() { return gate_; }
    SurfaceBinder& binder() { return *binder_; }
    DisplayDialogs& displayDialogs() { return displayDialogs_; }
    ReportCommands& reportCommands() { return reportCommands_; }
    QtPrinting& printing() { return printing_; }

private:
    Core& core_;
    ModalGate gate_;
    QtWindows windows_{gate_};
    QtFileChooser fileChooser_{gate_};
    QtColourChooser colourChooser_{gate_};
    QtPrinting printing_{windows_, gate_};
    MainScreen screen_;
    DisplayDialogs displayDialogs_;
    ReportCommands reportCommands_;
    std::unique_ptr<TTV82Screen> main_;
    std::unique_ptr<SurfaceBinder> binder_;
    // The results archive: every run the window finishes joins it.
    void ArchiveRun(bool preScan);
    // Records recovered from a journal at the start, archived as "tv82 recover" does.
    void ArchiveRecovered(JournalKind kind, const std::filesystem::path& journal, const std::vector<std::string>& lines);
    void ArchiveInBackground(archive::ArchivedRun run, const LocalDateTime& now);
    void ShowArchive();
    archive::ArchiveConnection ArchiveConnection() const;
    std::string PendingFolder() const;
    std::unique_ptr<archive::ui::BackgroundArchiver> archiver_;
    LocalDateTime runStarted_;
    bool waitingSynced_ = false;
};

}  // namespace tv82::ui
