#include "storage/FileMenu.h"

#include <filesystem>
#include <optional>
#include <string>

#include "app/Core.h"
#include "storage/FileControls.h"
#include "storage/ResultsCsv.h"
#include "storage/ResultsFile.h"
#include "storage/SetupFiles.h"
#include "text/Windows1252.h"

namespace tv82 {

namespace {

// Save Results asks only about a file name of at least this length.
constexpr size_t ShortestResultsFileName = 3;
// What the monitor strip's file field names recovered results by: they are in no file yet.
constexpr const char* RecoveredFileName = "(recovered, not saved)";

std::string WithoutFolder(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

}  // namespace

FileMenu::FileMenu(Core& core, FileChooser& chooser) : core_(core), chooser_(chooser)
{
    core_.surface.setEnabled(filecontrol::SaveResultsItem, false);
    // A run disables the item; its end offers it again once a results file was saved.
    core_.runs.lock().addEnableRule([&core] {
        core.surface.setEnabled(filecontrol::SaveResultsItem, !core.resultsFile.resultsfilename.empty());
    });
}

FileDialogRequest FileMenu::request(const char* title, const char* filter, const char* extension) const
{
    FileDialogRequest dialog;
    dialog.title = title;
    dialog.filter = filter;
    dialog.defaultExtension = extension;
    dialog.initialFolder = core_.settings.resultspath;
    return dialog;
}

void FileMenu::redraw()
{
    if (redrawDisplays) redrawDisplays();
}

void FileMenu::repaintWindow()
{
    if (repaint) repaint();
}

void FileMenu::showReportPanel()
{
    core_.surface.setVisible(filecontrol::SettingsPanel, false);
    core_.surface.setVisible(filecontrol::CustomPanel, false);
    core_.surface.setVisible(filecontrol::ReportPanel, true);
}

void FileMenu::Results2Click()
{
    core_.setupPanel.ConfirmPreScanChange();
    std::optional<std::string> path = chooser_.openFile(
        request(filemenu::OpenResultsTitle, filemenu::ResultsFilter, filemenu::ResultsExtension));
    if (!path) return;
    core_.runs.ClearResults();
    showResults(ReadResultsFile(core_, *path), WithoutFolder(*path));
}

bool FileMenu::OpenRecoveredResults(LineReader& in)
{
    core_.runs.ClearResults();
    if (!showResults(ReadResults(core_, in), RecoveredFileName)) return false;
    core_.journal.AdoptResults(core_.SweepResults);
    showingRecovered_ = true;
    Results3Click();
    return true;
}

bool FileMenu::OpenRecoveredPreScan(LineReader& in)
{
    core_.runs.ClearResults();
    core_.runs.ClearPreScan();
    const bool read = ReadPreScan(core_, in);
    showPreScan(read);
    if (!read) return false;
    core_.journal.AdoptPreScan();
    PreScans2Click();
    return true;
}

bool FileMenu::showResults(bool read, const std::string& fileName)
{
    if (!read) {
        // What was read before the failure is what the graph shows.
        redraw();
        repaintWindow();
        return false;
    }
    core_.surface.setText(filecontrol::FileNameField, "File : " + fileName);
    showingRecovered_ = false;
    core_.setupPanel.ShowSetup();
    int range = core_.surface.itemIndex(filecontrol::RangeSelector);
    if (range >= 0) core_.settings.PlotRange = static_cast<uint32_t>(range);
    core_.setupPanel.ValidateCurrentMode();
    showReportPanel();
    redraw();
    repaintWindow();
    return true;
}

void FileMenu::SetupOnly1Click()
{
    core_.setupPanel.ConfirmPreScanChange();
    std::optional<std::string> path = chooser_.openFile(
        request(filemenu::OpenSetupTitle, filemenu::OpenSetupFilter, filemenu::SetupExtension));
    if (!path) return;
    if (ReadSetupFile(core_, *path)) {
        core_.surface.setText(filecontrol::SetupFileLabel, *path);
        core_.setupPanel.ShowSetup();
    }
    repaintWindow();
}

void FileMenu::PreScans1Click()
{
    core_.setupPanel.ConfirmPreScanChange();
    std::optional<std::string> path = chooser_.openFile(
        request(filemenu::OpenPreScanTitle, filemenu::OpenPreScanFilter, filemenu::PreScanExtension));
    if (!path) return;
    core_.runs.ClearResults();
    core_.runs.ClearPreScan();
    core_.resultsFile.prescanfilename = *path;
    showPreScan(ReadPreScanFile(core_, *path));
}

void FileMenu::showPreScan(bool read)
{
    if (read) {
        core_.setupPanel.ShowSetup();
        core_.setupPanel.ValidateStandard();
        showReportPanel();
    }
    repaintWindow();
}

bool FileMenu::SaveResultsAs()
{
    FileDialogRequest dialog =
        request(filemenu::SaveResultsTitle, filemenu::ResultsFilter, filemenu::ResultsExtension);
    dialog.askBeforeOverwriting = true;
    std::optional<std::string> path = chooser_.saveFile(dialog);
    if (!path) return false;
    // Save Results offers only a file that was written.
    const bool saved = WriteResultsFile(core_, *path);
    if (saved) {
        core_.resultsFile.resultsfilename = *path;
        core_.surface.setEnabled(filecontrol::SaveResultsItem, true);
        // Recovered results are in a file now, and the field names it.
        if (showingRecovered_)
            core_.surface.setText(filecontrol::FileNameField, "File : " + WithoutFolder(*path));
        showingRecovered_ = false;
    }
    repaintWindow();
    return saved;
}

void FileMenu::SetupOnly2Click()
{
    FileDialogRequest dialog =
        request(filemenu::SaveSetupTitle, filemenu::SaveSetupFilter, filemenu::SetupExtension);
    dialog.askBeforeOverwriting = true;
    std::optional<std::string> path = chooser_.saveFile(dialog);
    if (!path) return;
    WriteSetupFile(core_, *path);
    repaintWindow();
}

void FileMenu::PreScans2Click()
{
    // Values the setup would not level the same would load back as if it did.
    if (core_.preScan.preScanCount > 0) {
        if (PreScanMisfit misfit = PreScanSaveMisfitOf(core_.setup, core_.preScan);
            misfit != PreScanMisfit::None) {
            core_.operatorBox.warning(PreScanMisfitText(misfit) +
                                      ": they are not saved with this setup. Run the pre-scan again.");
            return;
        }
    }
    FileDialogRequest dialog =
        request(filemenu::SavePreScanTitle, filemenu::SavePreScanFilter, filemenu::PreScanExtension);
    dialog.askBeforeOverwriting = true;
    std::optional<std::string> path = chooser_.saveFile(dialog);
    if (!path) return;
    core_.resultsFile.prescanfilename = *path;
    WritePreScanFile(core_, *path);
}

void FileMenu::SaveResults1Click()
{
    const std::string& name = core_.resultsFile.resultsfilename;
    if (name.size() < ShortestResultsFileName) return;
    if (core_.operatorBox.confirm("Overwrite " + name + "?"))
        WriteResultsFile(core_, name);
    else
        core_.operatorBox.information(name + "    Not Affected");
}

// The results as the results file holds them, for a spreadsheet. The dialog is modal,
// so a run in progress would wait behind it with the output on: it is not opened then.
void FileMenu::ExportCSV1Click()
{
    if (core_.run.runInProgress) return;
    FileDialogRequest dialog =
        request(filemenu::ExportCsvTitle, filemenu::ExportCsvFilter, filemenu::CsvExtension);
    dialog.askBeforeOverwriting = true;
    std::optional<std::string> path = chooser_.saveFile(dialog);
    if (!path) return;
    // The points that were recorded, as the results file holds them.
    if (std::optional<FileError> error = WriteResultsCsv(*path, core_.ansettings, core_.SweepResults,
                                                         RecordedRows(core_.SweepResults, core_.currentPoint)))
        core_.operatorBox.warning(error->text());
}

void FileMenu::Title1Click()
{
    // The box shows and returns UTF-8; the title is kept as the file will hold it.
    std::optional<std::string> typed = core_.operatorBox.input(
        core_.session.modelName + " Test Title", "Enter Display Title : ", Windows1252ToUtf8(core_.resultsFile.title));
    bool lost = false;
    core_.surface.setText(filecontrol::TitleLabel, typed ? Utf8ToWindows1252(*typed, &lost) : core_.resultsFile.title);
    core_.resultsFile.title = core_.surface.text(filecontrol::TitleLabel);
    if (lost) core_.operatorBox.warning(LostCharactersWarning({"the title"}));
    repaintWindow();
}

void FileMenu::Clear1Click()
{
    if (core_.operatorBox.confirm("Clear all Results ?")) core_.runs.ClearResults();
    repaintWindow();
}

}  // namespace tv82
