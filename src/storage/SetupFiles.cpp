#include "storage/SetupFiles.h"

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/CalibrationOfCore.h"
#include "app/Core.h"
#include "calibration/LoadCdn.h"
#include "records/SetupLimits.h"
#include "storage/FileControls.h"
#include "storage/PreScanFile.h"
#include "storage/ResultsFile.h"
#include "storage/SetupBlock.h"
#include "storage/TextFile.h"

namespace tv82 {

namespace {

constexpr int ResultsHeaderLinesSkipped = 5;  // version, date and their captions, "Title"

// Runs a read; a failure is shown, naming the file (and the line), and gives false.
bool ReadReported(Core& core, const std::string& path, const std::function<void()>& read)
{
    try {
        read();
        return true;
    } catch (const FileReadFailure& failure) {
        core.operatorBox.warning(failure.error.text());
    } catch (const std::exception& e) {
        core.operatorBox.warning(FileError{FileError::Operation::Read, path, e.what()}.text());
    }
    return false;
}

bool Reported(Core& core, const std::optional<FileError>& error)
{
    if (!error) return true;
    core.operatorBox.warning(error->text());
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
void ShowNotes(Core& core, const LineReader& in, size_t setupNotes)
{
    std::string notes = NotesText(in);
    if (notes.empty()) return;
    if (setupNotes > 0) notes += " No test starts while a value it runs with lies outside its range.";
    core.operatorBox.warning(notes);
}

}  // namespace

void ReadSetupBlock(Core& core, LineReader& in)
{
    ReadSetupBlockValues(in, core.limits, core.setup, core.ansettings);
    // A Custom sweep takes its levels from the table read, as the panel's reading of the
    // grid would give them (a Standard one has its line rebuilt by the panel shown).
    if (core.setup.testmode == testmode::Custom)
        for (int n = 1; n <= CustomEntries; ++n) core.targetline[n] = core.setup.customtable[n];

    core.setupPanel.SelectMode();  // the block's testmode is always 1..3
    core.surface.setText(filecontrol::CdnLabel, core.setup.cdnname);
    if (core.setup.testtype == testtype::Enhanced) LoadCdn(core, core.setup.cdnfile);
    core.setupPanel.UpdateTestTypeControls();
    core.setupPanel.ShowCustomGrid();
}

void LoadSetupFile(Core& core, const std::string& path)
{
    LineReader in = LineReader::Open(path, textfile::SetupFile);
    ReadSetupBlock(core, in);
    ShowNotes(core, in, in.notes().size());
}

bool ReadSetupFile(Core& core, const std::string& path)
{
    return ReadReported(core, path, [&] { LoadSetupFile(core, path); });
}

bool WriteSetupFile(Core& core, const std::string& path)
{
    std::vector<std::string> lines;
    WriteSetupBlock(lines, core.setup, core.ansettings);
    return Reported(core, WriteFileAtomically(path, JoinLinesCrLf(lines)));
}

void LoadResults(Core& core, LineReader& in)
{
    for (int i = 0; i < ResultsHeaderLinesSkipped; ++i) in.next();
    std::string title = in.next();
    in.next();
    std::string procedurename = in.next();
    ReadSetupBlock(core, in);
    const size_t setupNotes = in.notes().size();
    for (std::string& note : core.resultsFile.resultnotes) note = in.next();
    core.resultsFile.title = title;
    core.resultsFile.procedurename = procedurename;
    core.surface.setText(filecontrol::TitleLabel, core.resultsFile.title);

    bool finished = false;
    while (!finished && !in.atEnd()) finished = in.next() == resultsfile::Finish;
    in.next();  // the column header

    int rows = 0;
    try {
        while (!in.atEnd()) {
            const std::string& line = in.next();
            if (rows == ResultCapacity) in.fail("more than " + std::to_string(ResultCapacity) + " result rows");
            core.SweepResults[rows + 1] = OnLine(in, line, ParseResultRow);
            ++rows;
        }
    } catch (const FileReadFailure&) {
        core.currentPoint = static_cast<uint16_t>(rows);
        throw;
    }
    core.currentPoint = static_cast<uint16_t>(rows);
    ShowNotes(core, in, setupNotes);
}

bool ReadResultsFile(Core& core, const std::string& path)
{
    return ReadReported(core, path, [&] {
        LineReader in = LineReader::Open(path, textfile::ResultsFile);
        LoadResults(core, in);
    });
}

bool ReadResults(Core& core, LineReader& in)
{
    return ReadReported(core, in.path(), [&] { LoadResults(core, in); });
}

std::optional<FileError> SaveResultsFile(Core& core, const std::string& path)
{
    ResultsFileHeader header{core.session.clockText, core.resultsFile.title, core.resultsFile.procedurename, core.resultsFile.resultnotes};
    std::optional<FileError> error = WriteFileAtomically(
        path, ResultsFileText(header, core.setup, core.ansettings, core.SweepResults,
                              RecordedRows(core.SweepResults, core.currentPoint)));
    if (!error) core.journal.ResultsSaved(core.SweepResults);
    return error;
}

bool WriteResultsFile(Core& core, const std::string& path)
{
    return Reported(core, SaveResultsFile(core, path));
}

void LoadPreScan(Core& core, LineReader& in)
{
    ReadSetupBlock(core, in);
    const size_t setupNotes = in.notes().size();
    // Never sent: a frequency the instrument is not tested at refuses the file. One off
    // the sweep is kept (the setup may have been edited after the pre-scan), and so is
    // a drive of 0, which TEST refuses until the pre-scan is run again.
    const PreScanSpan instrument = InstrumentSpan(core.limits.minfrequency);
    const PreScanSpan sweep = PreScanSpanOf(core.setup, core.limits.minfrequency);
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
            core.preScan[count + 1] = entry;
            ++count;
        }
    } catch (const FileReadFailure&) {
        core.runs.ClearPreScan();
        throw;
    }
    core.preScan.preScanCount = static_cast<uint16_t>(count);
    // A file of an older version does not say which mode its values were taken in: they
    // belong to the setup saved with them.
    if (core.setup.prescanmode == 0) core.setup.prescanmode = core.setup.testmode;
    TakeLevellingFromSetup(core.setup, core.preScan);
    core.setupPanel.UpdateTestTypeControls();
    ShowNotes(core, in, setupNotes);
}

void LoadPreScanFile(Core& core, const std::string& path)
{
    LineReader in = LineReader::Open(path, textfile::PreScanFile);
    LoadPreScan(core, in);
}

bool ReadPreScan(Core& core, LineReader& in)
{
    return ReadReported(core, in.path(), [&] { LoadPreScan(core, in); });
}

bool ReadPreScanFile(Core& core, const std::string& path)
{
    return ReadReported(core, path, [&] { LoadPreScanFile(core, path); });
}

std::optional<FileError> SavePreScanFile(Core& core, const std::string& path)
{
    std::optional<FileError> error =
        WriteFileAtomically(path, JoinLinesCrLf(PreScanFileLines(core.setup, core.ansettings, core.preScan)));
    if (!error) core.journal.PreScanSaved();
    return error;
}

bool WritePreScanFile(Core& core, const std::string& path)
{
    return Reported(core, SavePreScanFile(core, path));
}

}  // namespace tv82
