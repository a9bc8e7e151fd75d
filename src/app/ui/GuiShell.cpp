/*
 * Creates the program's windows around one core, connects them to it, and passes finished runs to
 * the results archive. The constructor builds the main window first, since the others take it as
 * owner, then binds each by name and installs callbacks in the core. Those callbacks lead back
 * here: the start of a run stamps a time, its end captures the records, and a background archiver
 * gets them, or a pending folder if no connection can be made. The destructor takes the callbacks
 * out before the windows go, because the core is only referenced and outlives the shell.
 */
#include "app/ui/GuiShell.h"

#include <QApplication>
#include <QTimer>

#include "app/Core.h"
#include "app/CoreScopes.h"
#include "app/Manual.h"
#include "app/ui/AboutWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ManualWindow.h"
#include "archive/ArchiveSync.h"
#include "archive/ChainHeads.h"
#include "archive/ImportResults.h"
#include "archive/PendingRuns.h"
#include "archive/RunCapture.h"
#include "archive/ui/ArchiveWindow.h"
#include "calibration/ui/InputDeviceWindow.h"
#include "calibration/ui/InstallCdnWindow.h"
#include "calibration/ui/RemoveCdnWindow.h"
#include "calibration/ui/StandardCdnWindow.h"
#include "display/ui/DisplayViews.h"
#include "display/ui/EutSettingsWindow.h"
#include "display/ui/InformationWindow.h"
#include "display/ui/ScreenColoursWindow.h"
#include "run/StatusControls.h"
#include "reports/render/ReportOutput.h"
#include "run/EndReasons.h"
#include "service/ui/DeviceListWindow.h"
#include "service/ui/DiagnosticsWindow.h"
#include "service/ui/EngineeringWindow.h"
#include "storage/LineReader.h"
#include "storage/ResultsFile.h"
#include "files/SetupFiles.h"
#include "storage/TextFile.h"
#include "storage/ui/FileOptionsWindow.h"
#include "widgets/DisplayText.h"

namespace tv82::ui {

// The gate reads the core's run flag through a callback, so it sees the state at the moment it
// asks. The core is held by reference and must outlive this object.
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
    // The windows below are created with plain new and handed this owner; the shell itself keeps
    // an owning pointer to the main window alone.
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
        // Controls of the main window are bound under their bare names, those of a dialog under
        // the dialog's name and a dot, so equal control names in two dialogs stay apart.
        binder_->bind(window, isMain ? QString() : window->objectName() + QLatin1Char('.'));
    }
    // The manual is the program's own addition to the window order: no control of it is the core's.
    windows_.add(new ManualWindow(
        PathToQt(manual::FindManual(PathToCore(QCoreApplication::applicationDirPath())).string()), owner));
    windows_.resizeAndCentre(screen::Window, screen::DesignWidthPx, screen::DesignHeightPx);

    // update() queues a paint for the event loop instead of painting at once, so repeated calls
    // merge into one. The same callback serves the run, the file menu, the diagnostics and the
    // graph.
    core_.runs.repaint = [window = main_.get()] { window->update(); };
    core_.runs.beep = [] { QApplication::beep(); };
    screen_.fileMenu().repaint = core_.runs.repaint;
    screen_.diagnostics().repaint = core_.runs.repaint;
    core_.graph.repaint = core_.runs.repaint;
    ShowDisplayDrawings(core_.graph, core_.monitor, displayDialogs_.information(), *binder_);

    archiver_ = std::make_unique<archive::ui::BackgroundArchiver>(
        [this](const std::string& warning) { core_.operatorBox.warning(warning); });
    // ArchiveRun uses this time as the start of the run, so it has to be stamped before runOver is
    // called.
    core_.runs.runBegun = [this] { runStarted_ = core_.clock.localNow(); };
    core_.runs.runOver = [this](bool preScan) { ArchiveRun(preScan); };
    screen_.journalRecovered = [this](JournalKind kind, const std::filesystem::path& journal,
                                      const std::vector<std::string>& lines) { ArchiveRecovered(kind, journal, lines); };
    screen_.events().on("ResultsArchive1", Event::Click, [this] { ShowArchive(); });
    // Runs an earlier session could not archive join it once the settings say where it is.
    auto* syncTimer = new QTimer(main_.get());
    // Polls once a second until the settings have been read, as the archive's location depends on
    // them, then stops for good. If a run has already been handed to the archiver, waitingSynced_
    // is set and the sync is left out.
    QObject::connect(syncTimer, &QTimer::timeout, syncTimer, [this, syncTimer] {
        if (!core_.settings.readFromFile) return;
        syncTimer->stop();
        if (!waitingSynced_) archiver_->SyncWaiting(ArchiveConnection(), PendingFolder());
        waitingSynced_ = true;
    });
    syncTimer->start(1000);
}

archive::ArchiveConnection GuiShell::ArchiveConnection() const
{
    // Worked out afresh on each call, so a changed user data path takes effect with the next run.
    // Callers must expect ArchiveError.
    return archive::ArchiveConnectionFor({}, core_.storageLocations, core_.settings.userdatapath);
}

std::string GuiShell::PendingFolder() const
{
    return archive::PendingFolder(core_.settings.userdatapath).string();
}

// Gathers the core's current records into one archive entry when a run ends. The test mode picks
// the single or the sweep table. A pre-scan passes a row count of 0, so rows left in that table
// are not counted as its results; otherwise RecordedRows works out the count from the current
// point.
void GuiShell::ArchiveRun(bool preScan)
{
    using namespace archive;
    const bool single = core_.setup.testmode == testmode::Single;
    const ResultTable& results = single ? core_.SingleResults : core_.SweepResults;
    CaptureEnd end;
    end.instrumentModel = core_.session.modelName;
    end.instrumentSerial = core_.session.instrumentSerial;
    end.started = runStarted_;
    end.ended = core_.clock.localNow();
    end.endReason = core_.run.endReason;
    end.endReasonText = EndReasonText(core_.run.endReason, core_.surface.text(control::ErrorText));
    std::vector<std::string> problems;
    ArchivedRun run = CaptureRun(
        CaptureRecords{core_.setup, core_.ansettings, results,
                       preScan ? 0 : RecordedRows(results, core_.currentPoint), core_.preScan, core_.resultsFile.title,
                       core_.resultsFile.procedurename, core_.resultsFile.resultnotes, core_.settings, core_.StandardCdnList,
                       core_.EnhancedCdnList},
        end, ThisStation(SoftwareVersion), {}, problems);
    ArchiveInBackground(std::move(run), end.ended);
}

// Rebuilds a run from journal lines instead of the core's live tables, then joins the same path as
// a finished run. If the journal can't be read, the operator is warned and nothing is archived.
void GuiShell::ArchiveRecovered(JournalKind kind, const std::filesystem::path& journal,
                                const std::vector<std::string>& lines)
{
    using namespace archive;
    ArchivedRun run;
    try {
        run = RecoveredJournalRun(kind == JournalKind::Results, journal.string(), JoinLinesCrLf(lines),
                                  SetupLimits{DefaultMinFrequencyMHz, MaxLevelVolts}, ThisStation(SoftwareVersion),
                                  core_.clock.localNow());
    } catch (const FileReadFailure& failure) {
        core_.operatorBox.warning("The recovered records were not archived: " + failure.error.text());
        return;
    }
    ArchiveInBackground(std::move(run), core_.clock.localNow());
}

void GuiShell::ArchiveInBackground(archive::ArchivedRun run, const LocalDateTime& now)
{
    using namespace archive;
    // Inside this class the plain name means the member function, so the type needs its namespace
    // even after the using directive.
    archive::ArchiveConnection connection;
    try {
        connection = ArchiveConnection();
    } catch (const ArchiveError& error) {
        // Kept for "tv82 archive sync" once the setting names an archive.
        const PendingWrite kept = WritePending(PendingFolder(), run, now);
        // An empty problem means the pending copy was written, and the operator is told the run is
        // waiting. Otherwise the warning gives both failures and says the records are still in
        // memory.
        core_.operatorBox.warning(kept.problem.empty() ? WaitingWarning(PendingFolder(), error.what())
                                                       : "The run was not archived (" + std::string(error.what()) +
                                                             "; " + kept.problem + "). Its records are kept in memory.");
        return;
    }
    // The run is moved away here and must not be used afterwards.
    archiver_->Archive(std::move(run), connection, PendingFolder());
    waitingSynced_ = true;
}

void GuiShell::ShowArchive()
{
    // Checked before anything is opened, because exec() below blocks in an event loop of its own
    // until the window closes.
    if (gate_.refuses()) return;
    try {
        // The connection is made inside the try, so an archive that can't be reached ends in a
        // warning instead of an exception passing through Qt's event handling. The callback loads
        // a chosen results file into the core.
        archive::ui::ArchiveWindow window(
            ArchiveConnection(), std::filesystem::path(core_.settings.userdatapath) / "Archived Runs",
            archive::ChainHeadsFile(PendingFolder()),
            [this](const std::string& path) { ReadResultsFile(core_, path); }, main_.get());
        window.exec();
    } catch (const archive::ArchiveError& error) {
        core_.operatorBox.warning(error.what());
    }
}

GuiShell::~GuiShell()
{
    // The run callbacks go first, so that no new run can reach the archiver while it is being
    // taken down. They capture this object, and would dangle in the core if left.
    core_.runs.runBegun = nullptr;
    core_.runs.runOver = nullptr;
    screen_.journalRecovered = nullptr;
    archiver_.reset();
    // These hold a raw pointer to the main window, or belong to its display, so they are cleared
    // while it still exists.
    core_.runs.repaint = nullptr;
    core_.runs.beep = nullptr;
    core_.graph.repaint = nullptr;
    StopDisplayDrawings(core_.graph, core_.monitor, displayDialogs_.information());
    // The binder stops listening before the widgets it watches go.
    binder_.reset();
    main_.reset();
}

}  // namespace tv82::ui
