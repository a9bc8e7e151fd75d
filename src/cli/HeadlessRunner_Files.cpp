// The runner's files: checked before the instrument is touched, read as the window's
// file commands read them, written once the run is over, and the traffic log.
#include <unistd.h>

#include <filesystem>

#include "calibration/CdnControls.h"
#include "calibration/LoadCdn.h"
#include "cli/HeadlessRunner.h"
#include "run/RunRecords.h"
#include "storage/FileControls.h"
#include "storage/FileError.h"
#include "storage/LineReader.h"
#include "storage/ResultsCsv.h"
#include "storage/SetupBlock.h"
#include "storage/SetupFiles.h"
#include "storage/TextFile.h"

namespace tv82::cli {

namespace {

constexpr const char* AutoIncreaseBox = "CheckBox4";  // "Use Auto Increase"

// The nearest folder at or above `file`'s folder that exists.
std::filesystem::path ExistingFolderOf(const std::filesystem::path& file)
{
    std::filesystem::path folder = std::filesystem::absolute(file).parent_path();
    std::error_code ec;
    while (!std::filesystem::exists(folder, ec) && folder.has_relative_path()) folder = folder.parent_path();
    return folder;
}

// Points 1..n of the results that were recorded: a point the run ended in before it
// was recorded (stopped while settling) is not a result.
uint16_t RecordedPoints(const Core& core)
{
    uint16_t points = std::min<uint16_t>(core.currentPoint, ResultCapacity);
    if (points > 0 && !(core.SweepResults[points].frequencyMHz > 0)) --points;
    return points;
}

}  // namespace

bool HeadlessRunner::CheckFiles()
{
    if (!options_.settingsFile.empty()) {
        TextFileRead settings = ReadTextFile(options_.settingsFile);
        if (!settings.found || settings.error) {
            std::string problem = settings.error ? settings.error->problem : "No such file or directory";
            console_.problem(FileError{FileError::Operation::Read, options_.settingsFile, problem}.text());
            return false;
        }
    }
    // Checked first: a summary that cannot be written is not tried at the end.
    if (!options_.jsonFile.empty() && !CheckWritable(options_.jsonFile)) {
        summaryWritable_ = false;
        return false;
    }
    if (!CheckRunnableSetup(options_.setupFile, false)) return false;
    if (!options_.preScanFile.empty() && !CheckRunnableSetup(options_.preScanFile, true)) return false;
    for (const std::string* file :
         {&options_.resultsFile, &options_.savePreScanFile, &options_.logFile, &options_.csvFile,
          &options_.graphFile})
        if (!file->empty() && !CheckWritable(*file)) return false;
    if (!options_.graphFile.empty() && !writeGraph) {
        console_.problem("--graph: this program cannot draw the results graph");
        return false;
    }
    return true;
}

bool HeadlessRunner::CheckRunnableSetup(const std::string& file, bool preScanFile)
{
    TestSetup setup;
    EutChannels channels;
    try {
        LineReader in = LineReader::Open(file);
        ReadSetupBlockValues(in, setup, channels);
    } catch (const FileReadFailure& failure) {
        console_.problem(failure.error.text());
        return false;
    }
    if (setup.testtype == testtype::Enhanced) {
        if (preScanFile) {
            console_.problem(file +
                             ": the test type is Enhanced; pre-scan values are for a conventional test");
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

bool HeadlessRunner::CheckWritable(const std::string& file)
{
    std::error_code ec;
    std::string problem;
    if (std::filesystem::is_directory(file, ec)) {
        problem = "Is a directory";
    } else {
        std::filesystem::path folder = ExistingFolderOf(file);
        if (!std::filesystem::is_directory(folder, ec))
            problem = folder.string() + " is not a folder";
        else if (::access(folder.c_str(), W_OK | X_OK) != 0)
            problem = folder.string() + ": Permission denied";
    }
    if (problem.empty()) return true;
    console_.problem(FileError{FileError::Operation::Write, file, problem}.text());
    return false;
}

bool HeadlessRunner::OpenLog()
{
    if (options_.logFile.empty()) return true;
    log_.open(options_.logFile, std::ios::binary | std::ios::trunc);
    if (!log_) {
        console_.problem(
            FileError{FileError::Operation::Write, options_.logFile, "cannot be created"}.text());
        return false;
    }
    core_.link.diagnosticsLogging = true;
    core_.link.diagnosticsSink = [this](const std::string& line) { log_ << line << "\r\n"; };
    return true;
}

bool HeadlessRunner::CloseLog()
{
    if (!log_.is_open()) return true;
    core_.link.diagnosticsSink = nullptr;
    log_.close();
    if (!log_) {
        console_.problem(FileError{FileError::Operation::Write, options_.logFile, "write failed"}.text());
        return false;
    }
    summary_.filesWritten.push_back(options_.logFile);
    return true;
}

// As "Open > Setup Only..." and then "Open > Pre-Scans..." would, without their dialogs.
// A pre-scan file carries the setup its values were measured with; that setup is the
// one the test runs, as in the window.
bool HeadlessRunner::LoadFiles()
{
    if (!ReadSetupFile(core_, options_.setupFile)) return false;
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
        core_.prescanfilename = options_.preScanFile;
        if (!ReadPreScanFile(core_, options_.preScanFile)) return false;
        core_.setupPanel.ShowSetup();
        core_.setupPanel.ValidateStandard();
        if (core_.preScan.preScanCount == 0) {
            console_.problem(options_.preScanFile + " holds no pre-scan values");
            return false;
        }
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

bool HeadlessRunner::WriteFiles()
{
    // The results file is dated with the time it is written, as the window's clock shows it.
    screen_.ClocktimerTimer();
    // A results file takes its rows from the sweep table: a Single run's rows are its own records.
    if (core_.setup.testmode == testmode::Single) core_.SweepResults = core_.SingleResults;
    core_.currentPoint = testRan_ ? RecordedPoints(core_) : 0;
    bool written = true;
    // Each file written joins the summary's list.
    const auto wrote = [this](const std::string& file, bool ok) {
        if (ok) summary_.filesWritten.push_back(file);
        return ok;
    };
    if (!options_.savePreScanFile.empty()) {
        core_.prescanfilename = options_.savePreScanFile;
        written =
            wrote(options_.savePreScanFile, WritePreScanFile(core_, options_.savePreScanFile)) && written;
    }
    if (!options_.resultsFile.empty()) {
        core_.resultsfilename = options_.resultsFile;
        written = wrote(options_.resultsFile, WriteResultsFile(core_, options_.resultsFile)) && written;
    }
    if (!options_.csvFile.empty()) {
        std::optional<FileError> error =
            WriteResultsCsv(options_.csvFile, core_.ansettings, core_.SweepResults, core_.currentPoint);
        if (error) core_.operatorBox.warning(error->text());
        written = wrote(options_.csvFile, !error) && written;
    }
    if (!options_.graphFile.empty()) {
        if (std::string problem = writeGraph(core_.graph.Graph(), options_.graphFile); !problem.empty()) {
            console_.problem(FileError{FileError::Operation::Write, options_.graphFile, problem}.text());
            written = false;
        }
    }
    return written;
}

bool HeadlessRunner::WriteSummary(int status)
{
    if (!summaryWritable_) return false;
    summary_.setupFile = options_.setupFile;
    summary_.preScanFile = options_.preScanFile;
    summary_.endTime = core_.clock.localNow();
    summary_.preScanEntries = core_.preScan.preScanCount;
    summary_.points = testRan_ ? RecordedPoints(core_) : 0;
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

}  // namespace tv82::cli
