// The runner's files: checked before the instrument is touched, read as the window's
// file commands read them, written once the run is over, and the traffic log. Every
// file problem is the runner's own line ("tv82 run: Cannot ... file ...").
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "app/CoreScopes.h"
#include "archive/ArchiveSync.h"
#include "archive/PendingRuns.h"
#include "archive/RunCapture.h"
#include "calibration/CdnControls.h"
#include "calibration/LoadCdn.h"
#include "cli/HeadlessRunner.h"
#include "cli/RecoverCommand.h"
#include "files/FileControls.h"
#include "files/SetupFiles.h"
#include "records/RunRecords.h"
#include "reports/ReportCommands.h"
#include "run/Levelling.h"
#include "storage/FileError.h"
#include "storage/LineReader.h"
#include "storage/ResultsCsv.h"
#include "storage/ResultsFile.h"
#include "storage/SetupBlock.h"
#include "storage/TextFile.h"

namespace tv82::cli {

namespace {

constexpr auto ReadOperation = FileError::Operation::Read;
constexpr auto WriteOperation = FileError::Operation::Write;
constexpr const char* AutoIncreaseBox = "CheckBox4";  // "Use Auto Increase"

// The nearest folder at or above `file`'s folder that exists.
std::filesystem::path ExistingFolderOf(const std::filesystem::path& file)
{
    std::filesystem::path folder = std::filesystem::absolute(file).parent_path();
    std::error_code ec;
    while (!std::filesystem::exists(folder, ec) && folder.has_relative_path()) folder = folder.parent_path();
    return folder;
}

// Why no file can be made in the folder `file` would be in; empty when one can.
std::string FolderProblem(const std::filesystem::path& file)
{
    std::error_code ec;
    std::filesystem::path folder = ExistingFolderOf(file);
    if (!std::filesystem::is_directory(folder, ec)) return folder.string() + " is not a folder";
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return folder.string() + ": Permission denied";
    return {};
}

// The entries a pre-scan file of the table holds (those that were measured).
int MeasuredEntries(const PreScanTable& table)
{
    int count = 0;
    for (int i = 1; i <= PreScanCapacity; ++i)
        if (table[i].frequencyMHz > 0 && table[i].driveValue != 0) ++count;
    return count;
}

}  // namespace

// Before anything else, the summary included, can be written: a refused output is
// never written. Which of the two files is the one to refuse cannot be told, so the
// summary, which may be either, is not written at all.
bool HeadlessRunner::CheckDistinctFiles()
{
    std::string overlap = OverlappingFiles(options_, core_.storageLocations.settingsFile);
    if (overlap.empty()) return true;
    summaryWritable_ = false;
    console_.problem(overlap);
    return false;
}

bool HeadlessRunner::CheckFiles()
{
    if (!options_.settingsFile.empty()) {
        TextFileRead settings = ReadTextFile(options_.settingsFile, textfile::SettingsFile);
        if (!settings.found || settings.error) {
            std::string problem = settings.error ? settings.error->problem : "No such file or directory";
            console_.problem(FileError{ReadOperation, options_.settingsFile, problem}.text());
            return false;
        }
    }
    // Checked first: a summary that cannot be written is not tried at the end.
    if (!options_.jsonFile.empty() && !CheckSaveable(options_.jsonFile)) {
        summaryWritable_ = false;
        return false;
    }
    if (!CheckRunnableSetup(options_.setupFile, textfile::SetupFile, false)) return false;
    if (!options_.preScanFile.empty() && !CheckRunnableSetup(options_.preScanFile, textfile::PreScanFile, true))
        return false;
    for (const std::string* file :
         {&options_.resultsFile, &options_.savePreScanFile, &options_.csvFile, &options_.graphFile,
          &options_.reportFile})
        if (!file->empty() && !CheckSaveable(*file)) return false;
    if (!options_.graphFile.empty() && !writeGraph) {
        console_.problem("--graph: this program cannot draw the results graph");
        return false;
    }
    if (!options_.reportFile.empty() && !renderReport) {
        console_.problem("--report: this program cannot draw the report");
        return false;
    }
    if (!options_.logFile.empty() && !CheckLog(options_.logFile)) return false;
    // A connection that names no archive, or holds a password, is refused before the run.
    if (!options_.archive.empty()) {
        try {
            archive::ParseArchiveConnection(options_.archive, {});
        } catch (const archive::ArchiveError& error) {
            console_.problem(std::string("--archive: ") + error.what());
            return false;
        }
    }
    return true;
}

bool HeadlessRunner::CheckRunnableSetup(const std::string& file, const TextFileKind& kind, bool preScanFile)
{
    TestSetup setup;
    EutChannels channels;
    try {
        LineReader in = LineReader::Open(file, kind);
        ReadSetupBlockValues(in, core_.limits, setup, channels);
    } catch (const FileReadFailure& failure) {
        console_.problem(failure.error.text());
        return false;
    }
    if (setup.testtype == testtype::Enhanced) {
        if (preScanFile) {
            console_.problem(file + ": the test type is Enhanced; pre-scan values are for a conventional test");
            return false;
        }
        if (!options_.preScanFile.empty()) {
            console_.problem(file + ": the test type is Enhanced, which takes no pre-scan file");
            return false;
        }
        return true;
    }
    if (setup.testmode == testmode::Single) {
        console_.problem(file +
                         ": the test mode is Single Frequency; a conventional test runs headless only as "
                         "a Standard or Custom sweep");
        return false;
    }
    return true;
}

// A file the run saves is written to the file a link leads to; a folder, a device, a
// FIFO or a read-only file there is refused before the run, not after it.
bool HeadlessRunner::CheckSaveable(const std::string& file)
{
    const std::filesystem::path target = SaveTarget(file);
    std::optional<FileError> error = CheckSaveTarget(target);
    if (!error) {
        if (std::string problem = FolderProblem(target); !problem.empty())
            error = FileError{WriteOperation, file, problem};
    }
    if (!error) return true;
    console_.problem(error->text());
    return false;
}

// The log is written as it goes: a device or a FIFO will do, a folder will not, and a
// read-only file is left as it is, as every other output leaves it.
bool HeadlessRunner::CheckLog(const std::string& file)
{
    std::error_code ec;
    std::string problem;
    if (std::filesystem::is_directory(file, ec)) {
        problem = "it is a folder, not a file";
    } else if (std::optional<FileError> refused = CheckSaveTarget(SaveTarget(file));
               refused && std::filesystem::is_regular_file(file, ec)) {
        problem = refused->problem;
    } else {
        problem = FolderProblem(file);
    }
    if (problem.empty()) return true;
    console_.problem(FileError{WriteOperation, file, problem}.text());
    return false;
}

bool HeadlessRunner::OpenLog()
{
    if (options_.logFile.empty()) return true;
    if (std::optional<std::string> problem = log_.open(options_.logFile)) {
        console_.problem(FileError{WriteOperation, options_.logFile, *problem}.text());
        return false;
    }
    log_.failed = [this](const std::string& reason) {
        console_.problem(
            FileError{WriteOperation, options_.logFile, reason + "; the traffic is logged no further"}.text());
    };
    core_.link.diagnosticsLogging = true;
    core_.link.diagnosticsSink = [this](const std::string& line) { log_.line(line); };
    return true;
}

bool HeadlessRunner::CloseLog()
{
    if (!log_.isOpen()) return true;
    core_.link.diagnosticsSink = nullptr;
    if (!log_.close(StalledReaderLimit)) return false;
    if (const size_t lost = log_.lostLines(); lost > 0)
        console_.problem(options_.logFile + ": " + std::to_string(lost) +
                         " lines of traffic were left out, where the log says so: it was not read or written "
                         "in time");
    summary_.filesWritten.push_back(options_.logFile);
    return true;
}

// As "Open > Setup Only..." and then "Open > Pre-Scans..." would, without their dialogs.
// A pre-scan file carries the setup its values were measured with; that setup is the
// one the test runs, as in the window.
bool HeadlessRunner::KeepLeftJournals()
{
    std::ostringstream written;
    std::ostringstream problems;
    // Recovered runs join the archive this run joins.
    ArchiveOpener openRunArchive;
    if (openArchive)
        openRunArchive = [this](const archive::ArchiveConnection&) {
            return openArchive(
                archive::ArchiveConnectionFor(options_.archive, core_.storageLocations, core_.settings.userdatapath));
        };
    SetAsideLeftJournals(core_.settings, core_.storageLocations, core_.clock.localNow(), written, problems,
                         openRunArchive);
    std::istringstream lines(written.str());
    for (std::string line; std::getline(lines, line);) operator_.warning("not saved by an earlier session, " + line);
    if (problems.str().empty()) return true;
    std::istringstream reasons(problems.str());
    for (std::string line; std::getline(reasons, line);) console_.problem(line);
    console_.problem("this run would replace that journal: run tv82 recover first");
    return false;
}

bool HeadlessRunner::LoadFiles()
{
    try {
        LoadSetupFile(core_, options_.setupFile);
        surface_.setText(filecontrol::SetupFileLabel, options_.setupFile);
        if (core_.setup.testtype == testtype::Enhanced) {
            if (!CheckCdnLoaded()) return false;
            // No operator is there to step a Single Frequency test: it climbs its level staircase.
            if (core_.setup.testmode == testmode::Single) surface_.setChecked(AutoIncreaseBox, true);
        }
        core_.setupPanel.ShowSetup();

        if (!options_.preScanFile.empty()) {
            core_.runs.ClearResults();
            core_.runs.ClearPreScan();
            core_.resultsFile.prescanfilename = options_.preScanFile;
            LoadPreScanFile(core_, options_.preScanFile);
            core_.setupPanel.ShowSetup();
            core_.setupPanel.ValidateStandard();
            if (core_.preScan.preScanCount == 0) {
                console_.problem(options_.preScanFile + " holds no pre-scan values");
                return false;
            }
            if (!PreScanFitsTestMode(core_.setup)) {
                console_.problem(options_.preScanFile +
                                 ": the pre-scan values were not taken for the test mode of its setup");
                return false;
            }
            if (auto unlevelled = UnlevelledEntry(core_.preScan)) {
                console_.problem(options_.preScanFile + ": the instrument did not level at " +
                                 FrequencyFixed3(core_.preScan[*unlevelled].frequencyMHz) +
                                 " MHz (a drive value of 0); run the pre-scan again");
                return false;
            }
        }
    } catch (const FileReadFailure& failure) {
        console_.problem(failure.error.text());
        return false;
    }
    watch_.flush();
    return true;
}

// Reading the setup selected its CDN: an enhanced test without the CDN's characteristic
// would level on nothing.
bool HeadlessRunner::CheckCdnLoaded()
{
    if (surface_.text(cdncontrol::CdnLabel) != CdnNotLoadedText) return true;
    console_.problem(options_.setupFile + ": its CDN file \"" + core_.setup.cdnfile +
                     "\" cannot be read from the user data folder " + core_.settings.userdatapath);
    return false;
}

// A file with nothing measured in it would replace what an earlier run left there.
bool HeadlessRunner::WriteRunFile(const std::string& file, const char* what, bool anything,
                                  const std::function<std::optional<FileError>()>& save)
{
    if (!anything) {
        std::error_code ec;
        const bool exists = std::filesystem::exists(file, ec);
        console_.problem(file + ": no " + what + " were recorded; " +
                         (exists ? "the file is left as it was" : "it is not written"));
        return true;
    }
    if (std::optional<FileError> error = save()) {
        console_.problem(error->text());
        return false;
    }
    summary_.filesWritten.push_back(file);
    return true;
}

bool HeadlessRunner::WriteFiles()
{
    // The results file is dated with the time it is written, as the window's clock shows it.
    screen_.ClocktimerTimer();
    // A results file takes its rows from the sweep table: a Single run's rows are its own records.
    if (core_.setup.testmode == testmode::Single) {
        core_.SweepResults = core_.SingleResults;
        core_.journal.ResultsMoved(core_.SingleResults, core_.SweepResults);
    }
    core_.currentPoint = testRan_ ? RecordedRows(core_.SweepResults, core_.currentPoint) : 0;
    const bool anyPoint = core_.currentPoint > 0;
    bool written = true;
    if (!options_.savePreScanFile.empty()) {
        core_.resultsFile.prescanfilename = options_.savePreScanFile;
        written = WriteRunFile(options_.savePreScanFile, "pre-scan values", MeasuredEntries(core_.preScan) > 0,
                               [this] { return SavePreScanFile(core_, options_.savePreScanFile); }) &&
                  written;
    }
    if (!options_.resultsFile.empty()) {
        core_.resultsFile.resultsfilename = options_.resultsFile;
        written = WriteRunFile(options_.resultsFile, "test points", anyPoint,
                               [this] { return SaveResultsFile(core_, options_.resultsFile); }) &&
                  written;
    }
    if (!options_.csvFile.empty()) {
        written = WriteRunFile(options_.csvFile, "test points", anyPoint,
                               [this] {
                                   return WriteResultsCsv(options_.csvFile, core_.ansettings, core_.SweepResults,
                                                          core_.currentPoint);
                               }) &&
                  written;
    }
    // The graph is drawn whatever was recorded: as the window would show it at the end.
    if (!options_.graphFile.empty()) {
        if (std::string problem = writeGraph(core_.graph.Graph(), options_.graphFile); !problem.empty()) {
            console_.problem(FileError{WriteOperation, options_.graphFile, problem}.text());
            written = false;
        } else {
            summary_.filesWritten.push_back(options_.graphFile);
        }
    }
    if (!options_.reportFile.empty()) written = WriteReport() && written;
    return written;
}

// The report, like the graph, shows whatever was recorded, and says how the run ended.
bool HeadlessRunner::WriteReport()
{
    // A Single run's records were moved into the sweep table: its rows show their own levels.
    ReportRecords records = ReportRecordsOf(core_);
    records.singleFrequencyRecords = core_.setup.testmode == testmode::Single;
    const std::string pdf =
        renderReport(MakeReportDocument(records, core_.graph.Graph(), summary_.endReasonText));
    std::optional<FileError> error;
    if (pdf.empty())
        error = FileError{WriteOperation, options_.reportFile, "the report could not be drawn"};
    else
        error = WriteFileAtomically(options_.reportFile, pdf);
    if (error) {
        console_.problem(error->text());
        return false;
    }
    summary_.filesWritten.push_back(options_.reportFile);
    return true;
}

bool HeadlessRunner::WriteSummary(int status)
{
    if (!summaryWritable_) return false;
    summary_.setupFile = options_.setupFile;
    summary_.preScanFile = options_.preScanFile;
    summary_.endTime = core_.clock.localNow();
    summary_.preScanEntries = core_.preScan.preScanCount;
    summary_.points = testRan_ ? RecordedRows(core_.SweepResults, core_.currentPoint) : 0;
    summary_.eutFaults.clear();
    for (int point = 1; point <= summary_.points; ++point)
        if (core_.SweepResults[point].eutFault != 0)
            summary_.eutFaults.push_back({point, core_.SweepResults[point].frequencyMHz});
    summary_.exitStatus = status;
    std::optional<FileError> error = WriteFileAtomically(options_.jsonFile, RunSummaryJson(summary_));
    if (!error) return true;
    console_.problem(error->text());
    return false;
}

// The run joins the archive: kept in the pending folder first, so that an archive that
// cannot be reached loses nothing; a warning says where it waits.
void HeadlessRunner::ArchiveRun()
{
    using namespace tv82::archive;
    std::vector<WrittenFile> written;
    const std::pair<const std::string*, const char*> roles[] = {
        {&options_.resultsFile, filerole::Results}, {&options_.savePreScanFile, filerole::PreScan},
        {&options_.csvFile, filerole::Csv},         {&options_.graphFile, filerole::Graph},
        {&options_.reportFile, filerole::Report}};
    for (const std::string& file : summary_.filesWritten)
        for (const auto& [option, role] : roles)
            if (*option == file) written.push_back({role, file});
    CaptureEnd end;
    end.instrumentModel = core_.session.modelName;
    end.instrumentSerial = core_.session.instrumentSerial;
    end.started = summary_.startTime;
    end.ended = core_.clock.localNow();
    end.endReason = summary_.endReason.value_or(endreason::Ended);
    end.endReasonText = summary_.endReasonText;
    const int points = testRan_ ? RecordedRows(core_.SweepResults, core_.currentPoint) : 0;
    std::vector<std::string> problems;
    const ArchivedRun run = CaptureRun(
        CaptureRecords{core_.setup, core_.ansettings, core_.SweepResults, points, core_.preScan, core_.resultsFile.title,
                       core_.resultsFile.procedurename, core_.resultsFile.resultnotes, core_.settings, core_.StandardCdnList,
                       core_.EnhancedCdnList},
        end, ThisStation(SoftwareVersion), written, problems);
    for (const std::string& problem : problems) console_.problem("archive: " + problem + "; archived without it");
    const StoreOpener open = [this]() -> std::unique_ptr<ArchiveStore> {
        return openArchive(ArchiveConnectionFor(options_.archive, core_.storageLocations, core_.settings.userdatapath));
    };
    const ArchiveOutcome outcome =
        ArchiveFinishedRun(run, PendingFolder(core_.settings.userdatapath), open, end.ended);
    if (!outcome.warning.empty()) operator_.warning(outcome.warning);
}

}  // namespace tv82::cli
