#include "files/FileMenu.h"

#include <filesystem>
#include <optional>
#include <string>

#include "files/FileControls.h"
#include "files/SetupFiles.h"
#include "storage/ResultsCsv.h"
#include "storage/ResultsFile.h"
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

FileMenu::FileMenu(const DocumentScope& scope, SystemSettings& settings, FileChooser& chooser)
    : scope_(scope), settings_(settings), chooser_(chooser)
{
    scope_.surface.setEnabled(filecontrol::SaveResultsItem, false);
    // A run disables the item; its end offers it again once a results file was saved.
    scope_.runs.lock().addEnableRule([&surface = scope.surface, &resultsFile = scope.resultsFile] {
        surface.setEnabled(filecontrol::SaveResultsItem, !resultsFile.resultsfilename.empty());
    });
}

FileDialogRequest FileMenu::request(const char* title, const char* filter, const char* extension) const
{
    FileDialogRequest dialog;
    dialog.title = title;
    dialog.filter = filter;
    dialog.defaultExtension = extension;
    dialog.initialFolder = settings_.resultspath;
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
    scope_.surface.setVisible(filecontrol::SettingsPanel, false);
    scope_.surface.setVisible(filecontrol::CustomPanel, false);
    scope_.surface.setVisible(filecontrol::ReportPanel, true);
}

void FileMenu::Results2Click()
{
    scope_.setupPanel.ConfirmPreScanChange();
    std::optional<std::string> path = chooser_.openFile(
        request(filemenu::OpenResultsTitle, filemenu::ResultsFilter, filemenu::ResultsExtension));
    if (!path) return;
    scope_.runs.ClearResults();
    showResults(ReadResultsFile(scope_, *path), WithoutFolder(*path));
}

bool FileMenu::OpenRecoveredResults(LineReader& in)
{
    scope_.runs.ClearResults();
    if (!showResults(ReadResults(scope_, in), RecoveredFileName)) return false;
    scope_.journal.AdoptResults(scope_.SweepResults);
    showingRecovered_ = true;
    Results3Click();
    return true;
}

bool FileMenu::OpenRecoveredPreScan(LineReader& in)
{
    scope_.runs.ClearResults();
    scope_.runs.ClearPreScan();
    const bool read = ReadPreScan(scope_, in);
    showPreScan(read);
    if (!read) return false;
    scope_.journal.AdoptPreScan();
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
    scope_.surface.setText(filecontrol::FileNameField, "File : " + fileName);
    showingRecovered_ = false;
    scope_.setupPanel.ShowSetup();
    int range = scope_.surface.itemIndex(filecontrol::RangeSelector);
    if (range >= 0) settings_.PlotRange = static_cast<uint32_t>(range);
    scope_.setupPanel.ValidateCurrentMode();
    showReportPanel();
    redraw();
    repaintWindow();
    return true;
}

void FileMenu::SetupOnly1Click()
{
    scope_.setupPanel.ConfirmPreScanChange();
    std::optional<std::string> path = chooser_.openFile(
        request(filemenu::OpenSetupTitle, filemenu::OpenSetupFilter, filemenu::SetupExtension));
    if (!path) return;
    if (ReadSetupFile(scope_, *path)) {
        scope_.surface.setText(filecontrol::SetupFileLabel, *path);
        scope_.setupPanel.ShowSetup();
    }
    repaintWindow();
}

void FileMenu::PreScans1Click()
{
    scope_.setupPanel.ConfirmPreScanChange();
    std::optional<std::string> path = chooser_.openFile(
        request(filemenu::OpenPreScanTitle, filemenu::OpenPreScanFilter, filemenu::PreScanExtension));
    if (!path) return;
    scope_.runs.ClearResults();
    scope_.runs.ClearPreScan();
    scope_.resultsFile.prescanfilename = *path;
    showPreScan(ReadPreScanFile(scope_, *path));
}

void FileMenu::showPreScan(bool read)
{
    if (read) {
        scope_.setupPanel.ShowSetup();
        scope_.setupPanel.ValidateStandard();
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
    const bool saved = WriteResultsFile(scope_, *path);
    if (saved) {
        scope_.resultsFile.resultsfilename = *path;
        scope_.surface.setEnabled(filecontrol::SaveResultsItem, true);
        // Recovered results are in a file now, and the field names it.
        if (showingRecovered_)
            scope_.surface.setText(filecontrol::FileNameField, "File : " + WithoutFolder(*path));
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
    WriteSetupFile(scope_, *path);
    repaintWindow();
}

void FileMenu::PreScans2Click()
{
    // Values the setup would not level the same would load back as if it did.
    if (scope_.preScan.preScanCount > 0) {
        if (PreScanMisfit misfit = PreScanSaveMisfitOf(scope_.setup, scope_.preScan);
            misfit != PreScanMisfit::None) {
            scope_.operatorBox.warning(PreScanMisfitText(misfit) +
                                       ": they are not saved with this setup. Run the pre-scan again.");
            return;
        }
    }
    FileDialogRequest dialog =
        request(filemenu::SavePreScanTitle, filemenu::SavePreScanFilter, filemenu::PreScanExtension);
    dialog.askBeforeOverwriting = true;
    std::optional<std::string> path = chooser_.saveFile(dialog);
    if (!path) return;
    scope_.resultsFile.prescanfilename = *path;
    WritePreScanFile(scope_, *path);
}

void FileMenu::SaveResults1Click()
{
    const std::string& name = scope_.resultsFile.resultsfilename;
    if (name.size() < ShortestResultsFileName) return;
    if (scope_.operatorBox.confirm("Overwrite " + name + "?"))
        WriteResultsFile(scope_, name);
    else
        scope_.operatorBox.information(name + "    Not Affected");
}

// The results as the results file holds them, for a spreadsheet. The dialog is modal,
// so a run in progress would wait behind it with the output on: it is not opened then.
void FileMenu::ExportCSV1Click()
{
    if (scope_.runs.RunInProgress()) return;
    FileDialogRequest dialog =
        request(filemenu::ExportCsvTitle, filemenu::ExportCsvFilter, filemenu::CsvExtension);
    dialog.askBeforeOverwriting = true;
    std::optional<std::string> path = chooser_.saveFile(dialog);
    if (!path) return;
    // The points that were recorded, as the results file holds them.
    if (std::optional<FileError> error =
            WriteResultsCsv(*path, scope_.ansettings, scope_.SweepResults,
                            RecordedRows(scope_.SweepResults, scope_.currentPoint)))
        scope_.operatorBox.warning(error->text());
}

void FileMenu::Title1Click()
{
    // The box shows and returns UTF-8; the title is kept as the file will hold it.
    std::optional<std::string> typed =
        scope_.operatorBox.input(scope_.session.modelName + " Test Title",
                                 "Enter Display Title : ", Windows1252ToUtf8(scope_.resultsFile.title));
    bool lost = false;
    scope_.surface.setText(filecontrol::TitleLabel,
                           typed ? Utf8ToWindows1252(*typed, &lost) : scope_.resultsFile.title);
    scope_.resultsFile.title = scope_.surface.text(filecontrol::TitleLabel);
    if (lost) scope_.operatorBox.warning(LostCharactersWarning({"the title"}));
    repaintWindow();
}

void FileMenu::Clear1Click()
{
    if (scope_.operatorBox.confirm("Clear all Results ?")) scope_.runs.ClearResults();
    repaintWindow();
}

}  // namespace tv82
