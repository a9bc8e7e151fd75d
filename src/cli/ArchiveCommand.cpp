/*
 * Runs the "tv82 archive" commands. ArchiveCommand parses the words into Options, builds a
 * Session, which finds the settings and opens the archive, and returns the exit status of the one
 * command that Session::Run picks. Problems with the arguments travel as BadArguments and archive
 * failures as ArchiveError, both turned into a message and a status at the end. Trouble with a
 * single file is instead reported on the spot, so that the remaining files still get their turn.
 */
#include "cli/ArchiveCommand.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <sstream>

#include "app/Core.h"
#include "archive/ArchiveExport.h"
#include "archive/ArchiveSync.h"
#include "archive/ArchiveVerify.h"
#include "archive/ChainHeads.h"
#include "archive/ImportResults.h"
#include "archive/PendingRuns.h"
#include "archive/RunCapture.h"
#include "archive/RunContent.h"
#include "archive/Sha256.h"
#include "cli/JsonText.h"
#include "cli/RecoverCommand.h"
#include "storage/LineReader.h"
#include "storage/TextFile.h"

namespace tv82::cli {

using namespace tv82::archive;

namespace {

// Starts the messages on the error stream; results on the output stream go without it.
constexpr const char* Prefix = "tv82 archive: ";

// What Parse found on the command line. An empty archive or settingsFile means the option was not
// given, and Session then falls back on the settings or the default location.
struct Options {
    std::string command;
    std::vector<std::string> operands;
    std::string archive;       // --archive
    std::string settingsFile;  // --settings
    std::string folder = ".";  // export --to
    ArchiveFilter filter;
    bool json = false;
};

// Thrown by Parse, RunId and the Session commands. It does not derive from std::exception, so only
// ArchiveCommand's own handler takes it, printing the problem with the usage text.
struct BadArguments {
    std::string problem;
};

// Texts from the archive reach the terminal with their control characters escaped.
std::string Shown(const std::string& text)
{
    std::string out;
    // The bytes must be unsigned: as signed chars, the bytes of UTF-8 letters would be negative
    // and be escaped as control characters. A line feed becomes \x0A, while "é" passes unchanged.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Tests the shape only, digits and separators at fixed places; whether the month or hour exists is
// not looked at.
bool IsDate(const std::string& text)
{
    auto digits = [&text](size_t from, size_t count) {
        return std::all_of(text.begin() + static_cast<long>(from), text.begin() + static_cast<long>(from + count),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    // Must come first, because the tests below index up to the last character without checking the
    // length.
    if (text.size() != 10 && text.size() != 19) return false;
    if (!digits(0, 4) || text[4] != '-' || !digits(5, 2) || text[7] != '-' || !digits(8, 2)) return false;
    return text.size() == 10 ||
           (text[10] == ' ' && digits(11, 2) && text[13] == ':' && digits(14, 2) && text[16] == ':' && digits(17, 2));
}

// The first word is the command; after it, options and operands may come in any order. If an
// option is repeated, the last one counts. How many operands a command takes is checked later, by
// the command itself.
Options Parse(const std::vector<std::string>& arguments)
{
    Options options;
    if (arguments.empty()) throw BadArguments{"which archive command? (list, show, export, verify, import, sync)"};
    options.command = arguments.front();
    static const std::vector<std::string> Commands = {"list", "show", "export", "verify", "import", "sync"};
    if (std::find(Commands.begin(), Commands.end(), options.command) == Commands.end())
        throw BadArguments{"unknown archive command \"" + options.command + "\""};
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the next word and moves i onto it, so the loop does not read it again: in "export
        // --to out 5", "out" becomes the folder and "5" the next word looked at. The word is taken
        // even if it begins with "--". Call it once per option.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw BadArguments{argument + " needs a value"};
            return arguments[++i];
        };
        if (argument == "--archive") options.archive = value();
        else if (argument == "--settings") options.settingsFile = value();
        else if (argument == "--json") options.json = true;
        else if (argument == "--to") options.folder = value();
        else if (argument == "--since" || argument == "--until") {
            // Fetched once into a variable, since a second call of value() would take another
            // word.
            const std::string& date = value();
            if (!IsDate(date)) throw BadArguments{argument + " takes a date, YYYY-MM-DD (or YYYY-MM-DD HH:MM:SS)"};
            (argument == "--since" ? options.filter.since : options.filter.until) = date;
        } else if (argument == "--text") options.filter.text = value();
        else if (argument == "--fault") options.filter.eutFault = true;
        else if (argument == "--no-fault") options.filter.eutFault = false;
        else if (argument == "--station") options.filter.station = value();
        else if (argument == "--operator") options.filter.operatorName = value();
        else if (argument == "--limit") {
            const std::string& number = value();
            // The whole word must be a positive number: "10x" stops early, "0" is too small and
            // "+5" is not accepted by from_chars.
            auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), options.filter.limit);
            if (error != std::errc() || end != number.data() + number.size() || options.filter.limit <= 0)
                throw BadArguments{"--limit takes a number of runs"};
        } else if (argument.rfind("--", 0) == 0) throw BadArguments{"unknown option " + argument};
        else options.operands.push_back(argument);
    }
    return options;
}

// Accepts a word only if from_chars uses all of it and the number is positive: "12" gives 12,
// while "12a", "-3", "0" and a number too large for 64 bits are refused.
int64_t RunId(const std::string& text)
{
    int64_t id = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size() || id <= 0)
        throw BadArguments{"\"" + text + "\" is not a run number"};
    return id;
}

// Cut to `width` characters (UTF-8), padded with blanks.
std::string Column(const std::string& text, size_t width)
{
    std::string out;
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes (binary 10xxxxxx) are not counted, so a character of several bytes
        // counts once and is never split.
        const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (starts && ++characters > width) break;
        out += text[i];
    }
    // The loop stopped before adding the character that was too many, so out holds exactly width
    // characters. At width 6, "Verdict" has become "Verdic" and turns into "Verdi~".
    if (characters > width) {
        // The last character shown becomes the sign that something was cut.
        while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
        if (!out.empty()) out.pop_back();
        out += "~";
        characters = width;
    }
    return out + std::string(width - std::min(width, characters), ' ');
}

// One run as a JSON object on a single line, without a line end; List joins these into an array
// and Show prints one alone. The verdict is worked out from the fault flag and the number of
// points.
std::string ListingJson(const ArchiveListing& run)
{
    std::ostringstream out;
    out << "{\"id\":" << run.id << ",\"station\":" << JsonString(run.station) << ",\"sequence\":" << run.sequence
        << ",\"kind\":" << JsonString(run.kind) << ",\"started\":" << JsonString(run.started)
        << ",\"ended\":" << JsonString(run.ended) << ",\"title\":" << JsonString(run.title)
        << ",\"procedure\":" << JsonString(run.procedureName) << ",\"mode\":" << JsonString(run.mode)
        << ",\"levels\":" << JsonString(run.levels) << ",\"points\":" << run.points
        << ",\"verdict\":" << JsonString(VerdictText(run.eutFault, run.points))
        << ",\"endReason\":" << JsonString(run.endReasonText) << ",\"operator\":" << JsonString(run.operatorName)
        << "}";
    return out.str();
}

void PrintTable(const std::vector<ArchiveListing>& runs, std::ostream& out)
{
    out << Column("ID", 6) << Column("Date", 17) << Column("Title", 24) << Column("Mode", 26) << Column("Levels", 16)
        << Column("Points", 7) << Column("Verdict", 10) << Column("Station", 14) << "Operator\n";
    // Titles and stations are escaped before Column measures them, so the width counts what is
    // really printed. The start time is cut to 16 characters to leave a blank in its column of 17.
    for (const ArchiveListing& run : runs)
        out << Column(std::to_string(run.id), 6) << Column(run.started.substr(0, 16), 17)
            << Column(Shown(run.title), 24) << Column(run.mode, 26) << Column(run.levels, 16)
            << Column(std::to_string(run.points), 7) << Column(VerdictText(run.eutFault, run.points), 10)
            << Column(Shown(run.station), 14) << Shown(run.operatorName) << '\n';
}

void PrintRun(const ArchivedRun& run, std::ostream& out)
{
    // Every value passes through Shown here, so the calls below can hand over archive texts as
    // they are.
    auto line = [&out](const char* caption, const std::string& value) {
        out << caption << Shown(value) << '\n';
    };
    line("Run:            ", std::to_string(run.id) + " (" + run.station + ", number " + std::to_string(run.sequence) +
                               (run.kind == runkind::Run ? std::string() : ", " + run.kind) + ")");
    line("Started:        ", run.started);
    line("Ended:          ", run.ended + (run.endReasonText.empty() ? std::string() : " - " + run.endReasonText));
    line("Title:          ", run.title);
    line("Procedure:      ", run.procedureName);
    line("Mode:           ", run.mode + (run.levels.empty() ? std::string() : ", " + run.levels));
    line("Points:         ", std::to_string(run.points()) + ", " + VerdictText(run.eutFault(), run.points()));
    int faulted = 0;
    // Counts points, not channels: a point with three faulted channels adds 1.
    for (const ArchivedRow& row : run.rows) faulted += row.faultedChannels.empty() ? 0 : 1;
    if (faulted > 0) line("Channels:       ", std::to_string(faulted) + " points with channels in fault");
    line("Pre-scan:       ", std::to_string(run.preScan.size()) + " values");
    line("Operator:       ", run.operatorName);
    line("Program:        ", run.programVersion);
    line("Instrument:     ", run.instrumentModel + (run.instrumentSerial.empty() ? "" : " serial " + run.instrumentSerial));
    line("Input device:   ", run.cdnName + (run.cdnSerial.empty() ? "" : " serial " + run.cdnSerial) +
                               (run.cdnFileSha256.empty() ? "" : ", data file SHA-256 " + run.cdnFileSha256));
    line("Calibration:    ", run.calibrationSha256.empty() ? "(no calibration file)" : "SHA-256 " + run.calibrationSha256);
    for (const std::string& note : run.notes)
        if (!note.empty()) line("Note:           ", note);
    for (const ArchivedFile& file : run.files)
        line("File:           ", file.role + " " + file.name + " (" + std::to_string(file.size) + " bytes, SHA-256 " +
                                     file.sha256 + ")");
    line("Content SHA-256 ", run.contentHash);
    line("Chained to      ", run.previousHash.empty() ? "(first run of its station)" : run.previousHash);
}

// One command on one open archive. It keeps references to the options and streams, which must
// outlive it; ArchiveCommand does this by declaring the options first. The constructor opens the
// archive, so a connection failure is reported before a wrong number of operands.
class Session {
public:
    Session(const Options& options, const ArchiveOpener& open, const EnvironmentLookup& environment,
            std::ostream& out, std::ostream& err)
        : options_(options), out_(out), err_(err)
    {
        // Each step needs the one before: the settings path decides which settings are read, and
        // these supply the data folder and possibly the connection that is opened. Warnings from
        // reading the settings are collected but not printed.
        locations_ = DefaultStorageLocations(environment);
        if (!options.settingsFile.empty()) locations_.settingsFile = options.settingsFile;
        std::ostringstream warnings;
        settings_ = ReadWorkingFolders(locations_, warnings);
        connection_ = ArchiveConnectionFor(options.archive, locations_, settings_.userdatapath);
        store_ = open(connection_);
    }

    // Needs no case for an unknown name, because Parse admits only six commands; what is left at
    // the end is "sync".
    int Run()
    {
        const std::string& command = options_.command;
        if (command == "list") return List();
        if (command == "show") return Show();
        if (command == "export") return Export();
        if (command == "verify") return options_.operands.empty() ? VerifyAll() : VerifyFiles();
        if (command == "import") return Import();
        return Sync();
    }

private:
    int List()
    {
        if (!options_.operands.empty()) throw BadArguments{"list takes no run numbers"};
        const std::vector<ArchiveListing> runs = store_->List(options_.filter);
        if (options_.json) {
            out_ << "[";
            // The separator goes before every entry but the first, so an empty result prints as
            // [].
            for (size_t i = 0; i < runs.size(); ++i) out_ << (i ? ",\n " : "") << ListingJson(runs[i]);
            out_ << "]\n";
        } else {
            PrintTable(runs, out_);
        }
        return archivestatus::Done;
    }

    // Turns an operand into a complete run, or throws BadArguments both for a word that is no run
    // number and for a number the archive does not hold. Show and Export therefore never see a
    // missing run.
    ArchivedRun Loaded(const std::string& operand)
    {
        const int64_t id = RunId(operand);
        std::optional<ArchivedRun> run = store_->Load(id);
        if (!run) throw BadArguments{"the archive holds no run " + operand};
        return std::move(*run);
    }

    int Show()
    {
        if (options_.operands.size() != 1) throw BadArguments{"show takes one run number"};
        const ArchivedRun run = Loaded(options_.operands.front());
        // JSON gives only the fields of a listing, as "list" does; the notes, files and hashes
        // appear in the text form alone.
        if (options_.json) {
            ArchiveListing listing = ListingOf(run);
            out_ << ListingJson(listing) << '\n';
        } else {
            PrintRun(run, out_);
        }
        return archivestatus::Done;
    }

    int Export()
    {
        if (options_.operands.size() != 1) throw BadArguments{"export takes one run number"};
        const ArchivedRun run = Loaded(options_.operands.front());
        std::vector<ArchivedFile> files;
        // All files are built before the first is written, so a run that cannot be exported leaves
        // nothing in the folder.
        try {
            files = ExportFiles(run, SetupLimits{DefaultMinFrequencyMHz, MaxLevelVolts});
        } catch (const std::exception& error) {
            err_ << Prefix << "run " << run.id << " cannot be exported: " << error.what() << '\n';
            return archivestatus::BadInput;
        }
        int status = archivestatus::Done;
        for (const ArchivedFile& file : files) {
            const std::filesystem::path target = std::filesystem::path(options_.folder) / ExportName(file, run.id);
            // A file that fails does not stop the others, but the status stays at BadInput to the
            // end.
            if (std::optional<FileError> error = WriteFileAtomically(target, file.bytes)) {
                err_ << Prefix << error->text() << '\n';
                status = archivestatus::BadInput;
                continue;
            }
            out_ << Shown(target.string()) << " (" << file.role << ")\n";
        }
        return status;
    }

    // Checks all runs against each other and against the chain heads kept in the pending folder.
    // Import records heads in the same file under the same store description, so both must keep
    // using the same two expressions. Problems found are results and go to the output stream.
    int VerifyAll()
    {
        const VerifyReport report =
            VerifyRuns(store_->AllRuns(), ReadChainHeads(ChainHeadsFile(PendingFolder(settings_.userdatapath))),
                       store_->Describe());
        for (const std::string& problem : report.problems) out_ << Shown(problem) << '\n';
        out_ << store_->Describe() << ": " << report.runs << (report.runs == 1 ? " run" : " runs") << " of "
             << report.stations << (report.stations == 1 ? " station" : " stations") << ", "
             << (report.ok() ? "every run and file unchanged and every chain complete"
                             : std::to_string(report.problems.size()) + " problems")
             << '\n';
        return report.ok() ? archivestatus::Done : archivestatus::NotVerified;
    }

    // Looks each file up by its SHA-256, then checks the archived runs that hold it. A file counts
    // as verified once at least one of these runs has no problems itself. If no run holds the
    // contents, the file's name is tried, to tell a changed file from an unknown one.
    int VerifyFiles()
    {
        int status = archivestatus::Done;
        std::vector<StoredRun> all;
        // Reading every run is put off until some file has a match and is then done once for all
        // operands.
        bool allRead = false;
        for (const std::string& path : options_.operands) {
            FileBytesRead read = ReadFileBytes(path, FileKind);
            if (!read.found || read.error) {
                err_ << Prefix << (read.error ? read.error->text() : path + ": No such file or directory") << '\n';
                // The larger status wins whatever the order: a changed file (1) and an unreadable
                // one (2) together give 2.
                status = std::max(status, archivestatus::BadInput);
                continue;
            }
            const std::string hash = Sha256Hex(read.bytes);
            std::vector<int64_t> holders = store_->RunsHoldingFile(hash);
            if (!allRead && !holders.empty()) {
                all = store_->AllRuns();
                allRead = true;
            }
            bool verified = false;
            for (int64_t id : holders) {
                auto stored = std::find_if(all.begin(), all.end(), [id](const StoredRun& r) { return r.listing.id == id; });
                if (stored == all.end()) continue;
                // A matching hash only shows that the file equals what the run holds now, so the
                // run itself is checked too.
                const std::vector<std::string> problems = RunProblems(*stored);
                const ArchivedRun run = ParseContent(stored->content);
                // Found by the hash, not the path, so a renamed file still gets its role.
                std::string role;
                for (const ArchivedFile& file : run.files)
                    if (file.sha256 == hash) role = file.role;
                out_ << Shown(path) << ": the " << role << " file of archived run " << id << " (" << Shown(run.station)
                     << ", " << run.started << ", \"" << Shown(run.title) << "\"): ";
                if (problems.empty()) {
                    out_ << "unchanged since the test\n";
                    verified = true;
                } else {
                    out_ << "the file matches, but the archived run was altered:\n";
                    for (const std::string& problem : problems) out_ << "  " << Shown(problem) << '\n';
                }
            }
            if (verified) continue;
            status = std::max(status, archivestatus::NotVerified);
            // The altered runs were already reported above; the search by name is only for
            // contents that no run holds.
            if (!holders.empty()) continue;
            // The folder is dropped, so a copy kept elsewhere is still compared by its name.
            const std::string base = std::filesystem::path(path).filename().string();
            std::vector<int64_t> named = store_->RunsHoldingFileNamed(base);
            if (named.empty()) {
                out_ << Shown(path) << ": not in the archive (no archived run holds this file)\n";
                continue;
            }
            for (int64_t id : named)
                out_ << Shown(path) << ": CHANGED: archived run " << id << " wrote a file of this name, and this one "
                     << "differs from it (show it with: tv82 archive export " << id << ")\n";
        }
        return status;
    }

    // Archives each results file as a run of this station. A file that cannot be read is reported
    // and skipped, whereas an ArchiveError ends the whole command, with the files before it
    // already appended.
    int Import()
    {
        if (options_.operands.empty()) throw BadArguments{"import takes one or more results files"};
        const StationIdentity station = ThisStation(SoftwareVersion);
        int status = archivestatus::Done;
        for (const std::string& path : options_.operands) {
            ArchivedRun run;
            try {
                run = ImportResultsFile(path, SetupLimits{DefaultMinFrequencyMHz, MaxLevelVolts}, station);
            } catch (const FileReadFailure& failure) {
                err_ << Prefix << failure.error.text() << '\n';
                status = archivestatus::BadInput;
                continue;
            }
            const int64_t id = store_->Append(run);
            // Comes after Append, so that no head is recorded for a run whose append threw.
            RecordChainHead(ChainHeadsFile(PendingFolder(settings_.userdatapath)),
                            {store_->Describe(), run.station, run.sequence, run.contentHash});
            out_ << Shown(path) << ": archived as run " << id << " (imported)\n";
        }
        return status;
    }

    // Hands the pending folder to SyncPending and reports the outcome. The problems and the counts
    // are printed even when the store failed.
    int Sync()
    {
        const std::filesystem::path folder = PendingFolder(settings_.userdatapath);
        const SyncResult result = SyncPending(folder, *store_);
        for (const std::string& problem : result.problems) err_ << Prefix << problem << '\n';
        out_ << result.archived.size() << (result.archived.size() == 1 ? " run" : " runs") << " archived";
        if (!result.archived.empty()) {
            out_ << " (";
            for (size_t i = 0; i < result.archived.size(); ++i) out_ << (i ? ", " : "") << result.archived[i];
            out_ << ")";
        }
        out_ << "; " << result.waiting << " waiting in " << folder.string() << '\n';
        // Tested before the problems, so an unreachable archive gives its own status even if
        // single runs had problems too.
        if (result.storeFailed) return archivestatus::Unreachable;
        return result.problems.empty() ? archivestatus::Done : archivestatus::BadInput;
    }

    static constexpr TextFileKind FileKind{"file", 256 * textfile::KiB * textfile::KiB};

    const Options& options_;
    std::ostream& out_;
    std::ostream& err_;
    StorageLocations locations_;
    SystemSettings settings_;
    ArchiveConnection connection_;
    std::unique_ptr<ArchiveStore> store_;
};

}  // namespace

// Printed to the output stream when help is asked for and to the error stream after bad arguments.
// The exit statuses in the text must agree with the archivestatus values, as must the options with
// Parse.
std::string ArchiveUsage()
{
    return "usage: tv82 archive list [--since DATE] [--until DATE] [--text TEXT] [--fault | --no-fault]\n"
           "                         [--station NAME] [--operator NAME] [--limit N] [--json]\n"
           "       tv82 archive show ID [--json]\n"
           "       tv82 archive export ID [--to FOLDER]\n"
           "       tv82 archive verify [FILE...]\n"
           "       tv82 archive import FILE.RF...\n"
           "       tv82 archive sync\n"
           "Each takes --archive CONNECTION (sqlite:FILE, postgresql://[user@]host[:port]/database,\n"
           "or a service name of the PostgreSQL service file) and --settings FILE.INI; without\n"
           "--archive, the settings' [Archive] connection, else the SQLite archive in the user\n"
           "data folder. DATE is YYYY-MM-DD. Exit status: 0 done; 1 verify found a change or a\n"
           "file not in the archive; 2 bad arguments or files; 3 the archive cannot be reached.\n";
}

int ArchiveCommand(const std::vector<std::string>& arguments, const ArchiveOpener& open,
                   const EnvironmentLookup& environment, std::ostream& out, std::ostream& err)
{
    // Help is recognised only as the sole word; in "list --help", Parse refuses it as an unknown
    // option.
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        out << ArchiveUsage();
        return archivestatus::Done;
    }
    try {
        const Options options = Parse(arguments);
        // Comes after Parse, so wrong arguments are reported even by a program that has no way to
        // open an archive.
        if (!open) {
            err << Prefix << "this program cannot open an archive\n";
            return archivestatus::Unreachable;
        }
        Session session(options, open, environment, out, err);
        return session.Run();
    } catch (const BadArguments& bad) {
        // Covers everything thrown as BadArguments, including a run number the archive does not
        // hold, so the usage text follows in that case too.
        err << Prefix << bad.problem << '\n' << ArchiveUsage();
        return archivestatus::BadInput;
    } catch (const ArchiveError& error) {
        // No usage text here, since the command line was in order. Exceptions of other types pass
        // on to the caller.
        err << Prefix << error.what() << '\n';
        return archivestatus::Unreachable;
    }
}

}  // namespace tv82::cli
