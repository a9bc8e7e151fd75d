#include "files/SetupFiles.h"

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "files/FileControls.h"
#include "records/SetupLimits.h"
#include "storage/PreScanFile.h"
#include "storage/ResultsFile.h"
#include "storage/SetupBlock.h"
#include "storage/TextFile.h"

namespace tv82 {

namespace {

constexpr int ResultsHeaderLinesSkipped = 5;  // version, date and their captions, "Title"

// Runs a read; a failure is shown, naming the file (and the line), and gives false.
bool ReadReported(const DocumentScope& scope, const std::string& path, const std::function<void()>& read)
{
    try {
        read();
        return true;
    } catch (const FileReadFailure& failure) {
        scope.operatorBox.warning(failure.error.text());
    } catch (const std::exception& e) {
        scope.operatorBox.warning(FileError{FileError::Operation::Read, path, e.what()}.text());
    }
    return false;
}

bool Reported(const DocumentScope& scope, const std::optional<FileError>& error)
{
    if (!error) return true;
    scope.operatorBox.warning(error->text());
    return false;
}

// A converter's range error becomes a failure naming the line it was read from.
template <typename Convert>
auto OnLine(LineReader& in, const std::string& line, Convert convert)
{
    try {
        return convert(line);
    } catch (const std::range_error& e) {
        in.fail(e.what());
    }
}

// Says once what the file holds that was taken all the same; the first `setupNotes`
// notes are setup values outside their fields' ranges.
void ShowNotes(const DocumentScope& scope, const LineReader& in, size_t setupNotes)
{
    std::string notes = NotesText(in);
    if (notes.empty()) return;
    if (setupNotes > 0) notes += " No test starts while a value it runs with lies outside its range.";
    scope.operatorBox.warning(notes);
}

}  // namespace

void ReadSetupBlock(const DocumentScope& scope, LineReader& in)
{
    ReadSetupBlockValues(in, scope.limits, scope.setup, scope.ansettings);
    // A Custom sweep takes its levels from the table read, as the panel's reading of the
    // grid would give them (a Standard one has its line rebuilt by the panel shown).
    if (scope.setup.testmode == testmode::Custom)
        for (int n = 1; n <= CustomEntries; ++n) scope.targetline[n] = scope.setup.customtable[n];

    scope.setupPanel.SelectMode();  // the block's testmode is always 1..3
    scope.surface.setText(filecontrol::CdnLabel, scope.setup.cdnname);
    if (scope.setup.testtype == testtype::Enhanced) scope.loadCdn(scope.setup.cdnfile);
    scope.setupPanel.UpdateTestTypeControls();
    scope.setupPanel.ShowCustomGrid();
}

void LoadSetupFile(const DocumentScope& scope, const std::string& path)
{
    LineReader in = LineReader::Open(path, textfile::SetupFile);
    ReadSetupBlock(scope, in);
    ShowNotes(scope, in, in.notes().size());
}

bool ReadSetupFile(const DocumentScope& scope, const std::string& path)
{
    return ReadReported(scope, path, [&] { LoadSetupFile(scope, path); });
}

bool WriteSetupFile(const DocumentScope& scope, const std::string& path)
{
    std::vector<std::string> lines;
    WriteSetupBlock(lines, scope.setup, scope.ansettings);
    return Reported(scope, WriteFileAtomically(path, JoinLinesCrLf(lines)));
}

void LoadResults(const DocumentScope& scope, LineReader& in)
{
    for (int i = 0; i < ResultsHeaderLinesSkipped; ++i) in.next();
    std::string title = in.next();
    in.next();
    std::string procedurename = in.next();
    ReadSetupBlock(scope, in);
    const size_t setupNotes = in.notes().size();
    for (std::string& note : scope.resultsFile.resultnotes) note = in.next();
    scope.resultsFile.title = title;
    scope.resultsFile.procedurename = procedurename;
    scope.surface.setText(filecontrol::TitleLabel, scope.resultsFile.title);

    bool finished = false;
    while (!finished && !in.atEnd()) finished = in.next() == resultsfile::Finish;
    in.next();  // the column header

    int rows = 0;
    try {
        while (!in.atEnd()) {
            const std::string& line = in.next();
            if (rows == ResultCapacity)
                in.fail("more than " + std::to_string(ResultCapacity) + " result rows");
            scope.SweepResults[rows + 1] = OnLine(in, line, ParseResultRow);
            ++rows;
        }
    } catch (const FileReadFailure&) {
        scope.currentPoint = static_cast<uint16_t>(rows);
        throw;
    }
    scope.currentPoint = static_cast<uint16_t>(rows);
    ShowNotes(scope, in, setupNotes);
}

bool ReadResultsFile(const DocumentScope& scope, const std::string& path)
{
    return ReadReported(scope, path, [&] {
        LineReader in = LineReader::Open(path, textfile::ResultsFile);
        LoadResults(scope, in);
    });
}

bool ReadResults(const DocumentScope& scope, LineReader& in)
{
    return ReadReported(scope, in.path(), [&] { LoadResults(scope, in); });
}

std::optional<FileError> SaveResultsFile(const DocumentScope& scope, const std::string& path)
{
    ResultsFileHeader header{scope.session.clockText, scope.resultsFile.title,
                             scope.resultsFile.procedurename, scope.resultsFile.resultnotes};
    std::optional<FileError> error = WriteFileAtomically(
        path, ResultsFileText(header, scope.setup, scope.ansettings, scope.SweepResults,
                              RecordedRows(scope.SweepResults, scope.currentPoint)));
    if (!error) scope.journal.ResultsSaved(scope.SweepResults);
    return error;
}

bool WriteResultsFile(const DocumentScope& scope, const std::string& path)
{
    return Reported(scope, SaveResultsFile(scope, path));
}

void LoadPreScan(const DocumentScope& scope, LineReader& in)
{
    ReadSetupBlock(scope, in);
    const size_t setupNotes = in.notes().size();
    // Never sent: a frequency the instrument is not tested at refuses the file. One off
    // the sweep is kept (the setup may have been edited after the pre-scan), and so is
    // a drive of 0, which TEST refuses until the pre-scan is run again.
    const PreScanSpan instrument = InstrumentSpan(scope.limits.minfrequency);
    const PreScanSpan sweep = PreScanSpanOf(scope.setup, scope.limits.minfrequency);
    int count = 0;
    try {
        while (!in.atEnd()) {
            std::string line = in.next();
            if (IsBlankLine(line)) continue;
            if (count == PreScanCapacity)
                in.fail("more than " + std::to_string(PreScanCapacity) + " pre-scan entries");
            PreScanEntry entry = OnLine(in, line, ParsePreScanLine);
            if (auto outside = OutsidePreScanSpan(entry.frequencyMHz, instrument)) in.fail(*outside);
            if (auto outside = OutsidePreScanSpan(entry.frequencyMHz, sweep)) in.note(*outside);
            if (entry.driveValue == 0)
                in.note("the drive value is 0: the instrument did not level at " +
                        ValueText(entry.frequencyMHz) +
                        " MHz, and TEST does not run over these values until the pre-scan is run again");
            scope.preScan[count + 1] = entry;
            ++count;
        }
    } catch (const FileReadFailure&) {
        scope.runs.ClearPreScan();
        throw;
    }
    scope.preScan.preScanCount = static_cast<uint16_t>(count);
    // A file of an older version does not say which mode its values were taken in: they
    // belong to the setup saved with them.
    if (scope.setup.prescanmode == 0) scope.setup.prescanmode = scope.setup.testmode;
    TakeLevellingFromSetup(scope.setup, scope.preScan);
    scope.setupPanel.UpdateTestTypeControls();
    ShowNotes(scope, in, setupNotes);
}

void LoadPreScanFile(const DocumentScope& scope, const std::string& path)
{
    LineReader in = LineReader::Open(path, textfile::PreScanFile);
    LoadPreScan(scope, in);
}

bool ReadPreScan(const DocumentScope& scope, LineReader& in)
{
    return ReadReported(scope, in.path(), [&] { LoadPreScan(scope, in); });
}

bool ReadPreScanFile(const DocumentScope& scope, const std::string& path)
{
    return ReadReported(scope, path, [&] { LoadPreScanFile(scope, path); });
}

std::optional<FileError> SavePreScanFile(const DocumentScope& scope, const std::string& path)
{
    std::optional<FileError> error = WriteFileAtomically(
        path, JoinLinesCrLf(PreScanFileLines(scope.setup, scope.ansettings, scope.preScan)));
    if (!error) scope.journal.PreScanSaved();
    return error;
}

bool WritePreScanFile(const DocumentScope& scope, const std::string& path)
{
    return Reported(scope, SavePreScanFile(scope, path));
}

}  // namespace tv82
