/*
 * Builds an ArchivedRun from the bytes of a results or pre-scan file. The path versions read the
 * file and pass its bytes on; the byte versions walk the lines strictly in file order, check every
 * row or entry, and finish by hashing the bytes and moving them into the run. Station and operator
 * come from the caller's StationIdentity, not from the file. RecoveredJournalRun runs the same
 * import and then overwrites what marks the run as imported.
 */
#include "archive/ImportResults.h"

#include <array>
#include <cstdio>
#include <sstream>

#include "archive/Sha256.h"
#include "storage/LineReader.h"
#include "storage/PreScanFile.h"
#include "storage/ResultsFile.h"
#include "storage/SetupBlock.h"
#include "storage/TextFile.h"
#include "text/Windows1252.h"

namespace tv82::archive {

std::string ArchiveTimeOfClockText(const std::string& clockText)
{
    static constexpr std::array<const char*, 12> Months = {"January", "February", "March",     "April",
                                                           "May",     "June",     "July",      "August",
                                                           "September", "October", "November", "December"};
    std::istringstream in(clockText);
    int day = 0;
    int year = 0;
    std::string month;
    std::string time;
    // The text is split at blanks and the time must be five characters with a colon in the middle,
    // so "8:30" or "08:30:15" leaves the whole text as it was.
    if (!(in >> day >> month >> year >> time) || time.size() != 5 || time[2] != ':') return clockText;
    for (size_t m = 0; m < Months.size(); ++m) {
        if (month != Months[m]) continue;
        char text[32];
        // The month index counts from 0: March is found at 2 and printed as 03. The seconds are
        // set to 00, as the text has none.
        std::snprintf(text, sizeof text, "%04d-%02zu-%02d %s:00", year, m + 1, day, time.c_str());
        return text;
    }
    return clockText;
}

namespace {

// The whole file as it lies on disk; a missing or unreadable file throws with its reason.
std::string BytesOf(const std::string& path, const TextFileKind& kind)
{
    FileBytesRead read = ReadFileBytes(path, kind);
    if (!read.found) throw FileReadFailure(FileError{FileError::Operation::Read, path, "No such file or directory"});
    if (read.error) throw FileReadFailure(*read.error);
    return std::move(read.bytes);
}

}  // namespace

ArchivedRun ImportResultsFile(const std::string& path, const SetupLimits& limits, const StationIdentity& station)
{
    return ImportResultsBytes(path, BytesOf(path, textfile::ResultsFile), limits, station);
}

ArchivedRun ImportResultsBytes(const std::string& path, std::string bytes, const SetupLimits& limits,
                               const StationIdentity& station)
{
    // The lines are split off before the bytes are moved into the run at the end.
    const std::vector<std::string> lines = SplitLines(bytes);
    LineReader in(path, lines);
    if (in.next() != resultsfile::VersionCaption) in.fail("this is not a results file");

    ArchivedRun run;
    run.kind = runkind::Imported;
    run.station = station.station;
    run.operatorName = station.operatorName;
    run.programVersion = Windows1252ToUtf8(in.next());
    in.next();
    run.started = ArchiveTimeOfClockText(in.next());
    // The header gives one time only, so the run starts and ends at the same moment.
    run.ended = run.started;
    in.next();
    run.title = Windows1252ToUtf8(in.next());
    in.next();
    run.procedureName = Windows1252ToUtf8(in.next());

    TestSetup setup;
    EutChannels channels;
    // The reader's line number before and after the block is read bounds the block in `lines`. The
    // lines are kept as text, while the parsed setup serves only for the CDN name, mode and levels
    // below.
    const size_t blockStart = in.lineNumber();
    ReadSetupBlockValues(in, limits, setup, channels);
    for (size_t i = blockStart; i < in.lineNumber(); ++i) run.setupBlock.push_back(Windows1252ToUtf8(lines[i]));
    for (int note = 0; note < ResultNoteLines; ++note) run.notes.push_back(Windows1252ToUtf8(in.next()));
    if (in.next() != resultsfile::Finish) in.fail("\"finish\" is missing");
    in.next();  // the column header
    while (!in.atEnd()) {
        std::string row = in.next();
        if (row.empty()) continue;
        try {
            // Parsed only to reject a bad row; the result is dropped and the row's own text is
            // kept.
            ParseResultRow(row);
        } catch (const std::exception& error) {
            in.fail(error.what());
        }
        run.rows.push_back({row, {}});
    }
    run.cdnName = Windows1252ToUtf8(setup.cdnname);
    run.mode = ModeText(setup);
    run.levels = LevelsText(setup);
    run.endReasonText = "imported";

    ArchivedFile file;
    file.role = filerole::Results;
    file.name = path;
    // Hash and size must be taken before the move below empties `bytes`.
    file.sha256 = Sha256Hex(bytes);
    file.size = bytes.size();
    file.bytes = std::move(bytes);
    run.files.push_back(std::move(file));
    return run;
}

ArchivedRun ImportPreScanFile(const std::string& path, const SetupLimits& limits, const StationIdentity& station)
{
    return ImportPreScanBytes(path, BytesOf(path, textfile::PreScanFile), limits, station);
}

ArchivedRun ImportPreScanBytes(const std::string& path, std::string bytes, const SetupLimits& limits,
                               const StationIdentity& station)
{
    const std::vector<std::string> lines = SplitLines(bytes);
    LineReader in(path, lines);
    ArchivedRun run;
    run.kind = runkind::Imported;
    run.station = station.station;
    run.operatorName = station.operatorName;
    // No version is read from a pre-scan file, so the caller's is used. Start, end and title stay
    // empty, which RecoveredJournalRun relies on to put in a time.
    run.programVersion = station.programVersion;
    TestSetup setup;
    EutChannels channels;
    ReadSetupBlockValues(in, limits, setup, channels);
    for (size_t i = 0; i < in.lineNumber() && i < lines.size(); ++i) run.setupBlock.push_back(Windows1252ToUtf8(lines[i]));
    while (!in.atEnd()) {
        std::string line = in.next();
        if (line.empty()) continue;
        try {
            ParsePreScanLine(line);
        } catch (const std::exception& error) {
            in.fail(error.what());
        }
        run.preScan.push_back(line);
    }
    run.cdnName = Windows1252ToUtf8(setup.cdnname);
    run.mode = ModeText(setup);
    run.levels = LevelsText(setup);
    ArchivedFile file;
    file.role = filerole::PreScan;
    file.name = path;
    file.sha256 = Sha256Hex(bytes);
    file.size = bytes.size();
    file.bytes = std::move(bytes);
    run.files.push_back(std::move(file));
    return run;
}

ArchivedRun RecoveredJournalRun(bool results, const std::string& path, std::string bytes, const SetupLimits& limits,
                                const StationIdentity& station, const LocalDateTime& now)
{
    ArchivedRun run = results ? ImportResultsBytes(path, std::move(bytes), limits, station)
                              : ImportPreScanBytes(path, std::move(bytes), limits, station);
    run.kind = runkind::Recovered;
    // Replaces the "imported" a results file was given; a pre-scan import leaves this text empty.
    run.endReasonText = "recovered from the recovery journal";
    // This is the usual case for a pre-scan. A results file keeps the time of its date line, even
    // one that could not be converted.
    if (run.started.empty()) run.started = run.ended = ArchiveTime(now);
    return run;
}

}  // namespace tv82::archive
