/*
 * Rebuilds a run's files from its archived records where the run has none of its own. ExportFiles
 * starts from the archived files, finds which roles are absent, and has RecordsOf parse the stored
 * setup, rows and pre-scan lines back into the program's tables. The storage writers turn those
 * into lines, and Made wraps the joined bytes as an archived file. ExportName then gives the name
 * to write each one under.
 */
#include "archive/ArchiveExport.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "archive/Sha256.h"
#include "storage/LineReader.h"
#include "storage/PreScanFile.h"
#include "storage/ResultsCsv.h"
#include "storage/ResultsFile.h"
#include "storage/SetupBlock.h"
#include "storage/TextFile.h"
#include "text/ClockText.h"
#include "text/Windows1252.h"

namespace tv82::archive {

namespace {

std::string Cp1252(const std::string& utf8)
{
    return Utf8ToWindows1252(utf8);
}

// Reads the leading fields that match, in the order year to second; fields after a mismatch keep
// the values a new LocalDateTime has.
LocalDateTime TimeOf(const std::string& archiveTime)
{
    LocalDateTime time;
    std::sscanf(archiveTime.c_str(), "%d-%d-%d %d:%d:%d", &time.year, &time.month, &time.day, &time.hour, &time.minute,
                &time.second);
    return time;
}

ArchivedFile Made(const std::string& role, const std::string& name, std::string bytes)
{
    ArchivedFile file;
    file.role = role;
    file.name = name;
    file.sha256 = Sha256Hex(bytes);
    file.size = bytes.size();
    // Moved last, because the hash and the size are taken from the same string.
    file.bytes = std::move(bytes);
    return file;
}

}  // namespace

RunRecordsOf RecordsOf(const ArchivedRun& run, const SetupLimits& limits)
{
    RunRecordsOf records;
    std::vector<std::string> block;
    // The archive holds UTF-8; the setup reader is given the lines in Windows-1252.
    for (const std::string& line : run.setupBlock) block.push_back(Cp1252(line));
    try {
        LineReader in("run " + std::to_string(run.id), block);
        ReadSetupBlockValues(in, limits, records.setup, records.ansettings);
    } catch (const FileReadFailure& failure) {
        // Rethrown as the one exception type that callers of RecordsOf are told to expect.
        throw std::runtime_error("its setup cannot be read: " + failure.error.text());
    }
    for (const ArchivedRow& row : run.rows) {
        // Rows beyond the table's capacity are left out rather than written past its end.
        if (records.points == ResultCapacity) break;
        ResultRecord record = ParseResultRow(row.text);
        for (char channel : row.faultedChannels)
            if (channel >= 'A' && channel < 'A' + ChannelCount) record.faultedChannels[static_cast<size_t>(channel - 'A')] = true;
        // The tables count from 1: the first row goes into entry 1, and points ends as both the
        // count and the last index. The pre-scan below works the same way.
        records.results[++records.points] = record;
    }
    int entry = 0;
    for (const std::string& line : run.preScan) {
        if (entry == PreScanCapacity) break;
        records.preScan[++entry] = ParsePreScanLine(line);
    }
    records.preScan.preScanCount = static_cast<uint16_t>(entry);
    return records;
}

std::vector<ArchivedFile> ExportFiles(const ArchivedRun& run, const SetupLimits& limits)
{
    std::vector<ArchivedFile> files = run.files;
    const std::string stem = "run-" + std::to_string(run.id);
    // An archived file is never replaced by a made one, and nothing is made from an empty table.
    const bool needResults = run.file(filerole::Results) == nullptr && !run.rows.empty();
    const bool needPreScan = run.file(filerole::PreScan) == nullptr && !run.preScan.empty();
    const bool needCsv = run.file(filerole::Csv) == nullptr && !run.rows.empty();
    // Returning before RecordsOf lets a run that has all its files be exported even when its setup
    // can no longer be parsed.
    if (!needResults && !needPreScan && !needCsv) return files;
    const RunRecordsOf records = RecordsOf(run, limits);
    if (needResults) {
        ResultsFileHeader header;
        header.clockText = FormatClockText(TimeOf(run.ended));
        header.title = Cp1252(run.title);
        header.procedurename = Cp1252(run.procedureName);
        // Stops at the shorter of the two lists, so surplus notes are dropped and unfilled header
        // notes stay as they were.
        for (size_t i = 0; i < header.resultnotes.size() && i < run.notes.size(); ++i)
            header.resultnotes[i] = Cp1252(run.notes[i]);
        files.push_back(Made(filerole::Results, stem + ".RF",
                             JoinLinesCrLf(ResultsFileLines(header, records.setup, records.ansettings,
                                                            records.results, records.points))));
    }
    if (needPreScan)
        files.push_back(Made(filerole::PreScan, stem + ".PSC",
                             JoinLinesCrLf(PreScanFileLines(records.setup, records.ansettings, records.preScan))));
    // The byte-order mark tells the reading program that this file is UTF-8.
    if (needCsv)
        files.push_back(Made(filerole::Csv, stem + ".csv",
                             Utf8ByteOrderMark + JoinLinesCrLf(ResultsCsvLines(records.ansettings, records.results,
                                                                               records.points))));
    return files;
}

// Keeping only the last path component holds the file inside the export folder: "a/b/x.RF" becomes
// "x.RF". A name ending in a slash has no last part and takes the fallback, as ".." does.
std::string ExportName(const ArchivedFile& file, int64_t runId)
{
    const std::string name = std::filesystem::path(file.name).filename().string();
    if (name.empty() || name == "." || name == "..") return "run-" + std::to_string(runId) + "." + file.role;
    return name;
}

}  // namespace tv82::archive
