/*
 * Turns the records and written files of a finished run into one ArchivedRun, without touching a
 * database. CaptureRun drives the rest: it copies identity and end data, has the small text
 * helpers phrase mode, levels and times, hashes the data files in the user data folder and reads
 * each written file back through ArchiveFileOf. A file that cannot be read does not stop the
 * capture: a data file leaves an empty hash, a written file leaves a line in the caller's problem
 * list.
 */
#include "archive/RunCapture.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "archive/Sha256.h"
#include "calibration/CalibrationFile.h"
#include "storage/PreScanFile.h"
#include "storage/ResultsFile.h"
#include "storage/SetupBlock.h"
#include "storage/TextFile.h"
#include "text/FixedPointText.h"
#include "text/Windows1252.h"

namespace tv82::archive {

namespace {

// A report or a graph is larger than the text files; nothing a run writes comes near this.
constexpr TextFileKind WrittenFileKind{"file", 256 * textfile::KiB * textfile::KiB};

std::string Utf8(const std::string& windows1252)
{
    return Windows1252ToUtf8(windows1252);
}

std::string Volts(float volts)
{
    return FixedPointText(volts, 0, 2) + " V";
}

// The hash of a file in the user data folder; empty when there is none to read.
std::string DataFileHash(const SystemSettings& settings, const std::string& name)
{
    // An empty name has to be caught here, or the path below would be the folder itself.
    if (name.empty()) return {};
    // Folder and name are joined without a separator, so userdatapath must bring its own at the
    // end.
    FileBytesRead read = ReadFileBytes(settings.userdatapath + name, WrittenFileKind);
    return read.found && !read.error ? Sha256Hex(read.bytes) : std::string();
}

std::string CdnSerial(const CaptureRecords& records)
{
    // The name is looked up in the list that goes with the test type; the first match wins, and no
    // match gives an empty serial.
    const CdnList& list = records.setup.testtype == testtype::Enhanced ? records.enhancedCdns : records.standardCdns;
    // Slots count from 1. The second bound keeps a count above the capacity from reading past the
    // slots.
    for (int i = 1; i <= list.count && i <= CdnListCapacity; ++i)
        if (list.slots[static_cast<size_t>(i)].name == records.setup.cdnname)
            return list.slots[static_cast<size_t>(i)].serial;
    return {};
}

}  // namespace

StationIdentity ThisStation(const std::string& programVersion)
{
    StationIdentity identity;
    identity.programVersion = programVersion;
    char host[256] = {};
    // One byte less than the buffer is offered, so the zero-filled array still ends the text when
    // a long host name is cut off.
    if (::gethostname(host, sizeof host - 1) == 0) identity.station = host;
    // The account entry of the effective user is asked first; USER from the environment counts
    // only without one. With neither, the operator stays empty.
    if (const passwd* user = ::getpwuid(::geteuid()); user != nullptr && user->pw_name != nullptr)
        identity.operatorName = user->pw_name;
    else if (const char* name = std::getenv("USER"); name != nullptr)
        identity.operatorName = name;
    return identity;
}

std::string ArchiveTime(const LocalDateTime& time)
{
    char text[32];
    // Zero-padded fields of fixed width, as in "2014-03-06 09:05:00", make text order equal time
    // order. The store's date filters and its sorting on the start time compare these texts.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month, time.day, time.hour,
                  time.minute, time.second);
    return text;
}

std::string ModeText(const TestSetup& setup)
{
    // Every test type other than Enhanced is named Conventional.
    std::string text = setup.testtype == testtype::Enhanced ? "Enhanced " : "Conventional ";
    switch (setup.testmode) {
        case testmode::Standard: return text + "Standard";
        case testmode::Single: return text + "Single Frequency";
        case testmode::Custom: return text + "Custom";
        // An unknown mode keeps its number, for example "Conventional mode 7", so the run can
        // still be archived.
        default: return text + "mode " + std::to_string(setup.testmode);
    }
}

std::string LevelsText(const TestSetup& setup)
{
    switch (setup.testmode) {
        case testmode::Standard: return Volts(setup.setpoint);
        case testmode::Single:
            return setup.autoincrease ? Volts(setup.startlevel) + " - " + Volts(setup.endlevel)
                                      : Volts(setup.singlelevel);
        case testmode::Custom: {
            float low = 0;
            float high = 0;
            bool any = false;
            for (int i = 1; i <= CustomEntries; ++i) {
                const CustomPoint& point = setup.customtable[static_cast<size_t>(i)];
                // A frequency of 0 marks an unused entry; its level must not enter the range.
                if (point.frequency == 0) continue;
                // The first used entry sets both bounds, so the starting zeros do not count as
                // levels. Levels 3, 1 and 10 give 3 to 3, then 1 to 3, then 1 to 10.
                low = any ? std::min(low, point.level) : point.level;
                high = any ? std::max(high, point.level) : point.level;
                any = true;
            }
            if (!any) return {};
            return low == high ? Volts(low) : Volts(low) + " - " + Volts(high);
        }
        default: return {};
    }
}

std::optional<ArchivedFile> ArchiveFileOf(const std::string& role, const std::string& path, std::string& problem)
{
    FileBytesRead read = ReadFileBytes(path, WrittenFileKind);
    if (!read.found || read.error) {
        // A file that was not found may carry no error of its own, so it gets a fixed text.
        problem = path + ": " + (read.error ? read.error->problem : std::string("No such file or directory"));
        return std::nullopt;
    }
    ArchivedFile file;
    file.role = role;
    file.name = path;
    // Hash and size are taken before the bytes are moved out of the read result below.
    file.sha256 = Sha256Hex(read.bytes);
    file.size = read.bytes.size();
    file.bytes = std::move(read.bytes);
    return file;
}

ArchivedRun CaptureRun(const CaptureRecords& records, const CaptureEnd& end, const StationIdentity& station,
                       const std::vector<WrittenFile>& written, std::vector<std::string>& problems)
{
    // The run leaves here without its place in the chain: sequence, previous hash and content hash
    // are set when the store appends it.
    ArchivedRun run;
    run.station = station.station;
    run.operatorName = station.operatorName;
    run.programVersion = station.programVersion;
    run.instrumentModel = end.instrumentModel;
    run.instrumentSerial = Utf8(end.instrumentSerial);
    run.cdnName = Utf8(records.setup.cdnname);
    run.cdnSerial = Utf8(CdnSerial(records));
    // The CDN file hash is taken for enhanced tests alone; for others it stays empty.
    if (records.setup.testtype == testtype::Enhanced)
        run.cdnFileSha256 = DataFileHash(records.settings, records.setup.cdnfile);
    run.calibrationSha256 = DataFileHash(records.settings, CalibrationFileName);
    run.started = ArchiveTime(end.started);
    run.ended = ArchiveTime(end.ended);
    run.endReason = end.endReason;
    run.endReasonText = end.endReasonText;
    run.title = Utf8(records.title);
    run.procedureName = Utf8(records.procedurename);
    for (const std::string& note : records.resultnotes) run.notes.push_back(Utf8(note));
    run.mode = ModeText(records.setup);
    run.levels = LevelsText(records.setup);
    std::vector<std::string> block;
    WriteSetupBlock(block, records.setup, records.ansettings);
    for (const std::string& line : block) run.setupBlock.push_back(Utf8(line));
    if (records.setup.testtype == testtype::Conventional)
        for (int i = 1; i <= PreScanCapacity; ++i)
            if (records.preScan[i].frequencyMHz > 0 && records.preScan[i].driveValue != 0)
                run.preScan.push_back(PreScanEntryText(records.preScan[i]));
    // Result rows count from 1 like the slots, and the capacity again bounds a count that is too
    // large.
    for (int point = 1; point <= records.points && point <= ResultCapacity; ++point) {
        const ResultRecord& record = records.results[point];
        ArchivedRow row{ResultRowText(record), {}};
        // Channel 0 is written as A, so faults on channels 0 and 2 give "AC"; a row without faults
        // keeps an empty text.
        for (int channel = 0; channel < ChannelCount; ++channel)
            if (record.faultedChannels[static_cast<size_t>(channel)]) row.faultedChannels += char('A' + channel);
        run.rows.push_back(std::move(row));
    }
    for (const WrittenFile& file : written) {
        std::string problem;
        if (std::optional<ArchivedFile> archived = ArchiveFileOf(file.role, file.path, problem))
            run.files.push_back(std::move(*archived));
        else
            problems.push_back(problem);
    }
    return run;
}

}  // namespace tv82::archive
