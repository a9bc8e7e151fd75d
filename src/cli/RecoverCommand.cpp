/*
 * Turns the journals left in the user data folder into results and pre-scan files, then hands
 * those files to the archive. Recover holds the instance lock, reads the working folders and runs
 * RecoverKind once for results and once for pre-scan values; SetAsideLeftJournals does the same
 * for a runner, without taking the lock. Both passes add to one Outcome, which ArchiveRecovered
 * then reads for its list of files and Recover for its exit status. A journal with records in it
 * is discarded only after its file has been written, so a failed write loses nothing.
 */
#include "cli/RecoverCommand.h"

#include <cstdio>
#include <iostream>
#include <optional>

#include "app/Core.h"
#include "app/InstanceGuard.h"
#include "archive/ArchiveSync.h"
#include "archive/ImportResults.h"
#include "archive/PendingRuns.h"
#include "archive/RunCapture.h"
#include "ports/Operator.h"
#include "records/CdnLists.h"
#include "records/EutChannels.h"
#include "records/SystemSettings.h"
#include "records/TestSetup.h"
#include "storage/FileIdentity.h"
#include "storage/JournalFile.h"
#include "storage/LineReader.h"
#include "storage/RecoveryJournal.h"
#include "storage/SettingsFile.h"
#include "storage/TextFile.h"

namespace tv82::cli {

namespace {

constexpr const char* Prefix = "tv82 recover: ";

// The settings' warnings, as lines; nothing here asks a question.
class StreamOperator final : public Operator {
public:
    explicit StreamOperator(std::ostream& err) : err_(err) {}
    void warning(const std::string& text) override { err_ << "warning: " << text << '\n'; }
    void message(const std::string& text) override { err_ << "message: " << text << '\n'; }
    // Answered at once with no, since nobody may be there to reply; the line on the stream shows
    // which question was settled that way.
    bool confirm(const std::string& text) override
    {
        err_ << "question: " << text << " -> no\n";
        return false;
    }
    Answer yesNoCancel(const std::string& text) override
    {
        err_ << "question: " << text << " -> cancel\n";
        return Answer::Cancel;
    }
    void confirmOk(const std::string& text) override { message(text); }
    void information(const std::string& text) override { message(text); }
    // An empty optional stands for no answer. Unlike the questions above, this one leaves no line.
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }

private:
    std::ostream& err_;
};

// The name is joined to the folder as plain text, so the folder has to end in a separator. A name
// already in use gets a number, starting at 2: "Recovered <stamp>.RF" is followed by "Recovered
// <stamp> (2).RF", then "(3)".
std::string DefaultName(const std::string& folder, const LocalDateTime& now, const char* extension)
{
    // The stamp takes 19 characters and its terminator, so 32 bytes leave room to spare. Hyphens
    // stand between the time's parts where colons would be usual.
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d-%02d-%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    std::string name = folder + "Recovered " + stamp;
    std::error_code ec;
    std::string file = name + "." + extension;
    // The error_code overload keeps a failed look at the folder from throwing out of the recovery.
    for (int n = 2; std::filesystem::exists(file, ec); ++n) file = name + " (" + std::to_string(n) + ")." + extension;
    return file;
}

// What the passes over both journal kinds add up to. Once set, `failed` stays set, so a good
// second journal does not hide trouble with the first.
struct Outcome {
    int written = 0;
    int setAside = 0;
    bool failed = false;
    std::vector<archive::WrittenFile> files;  // the files written, for the archive
};

// The files recovered join the archive, marked recovered; what cannot be archived now
// waits in the pending folder, and a line says so.
void ArchiveRecovered(const Outcome& outcome, const SystemSettings& settings, const StorageLocations& locations,
                      const ArchiveOpener& openArchive, const LocalDateTime& now, std::ostream& err,
                      const char* prefix)
{
    using namespace archive;
    // An empty function means the caller wants no archiving; the recovered files stay where they
    // were written.
    if (!openArchive) return;
    const StationIdentity station = ThisStation(SoftwareVersion);
    const SetupLimits limits{DefaultMinFrequencyMHz, MaxLevelVolts};
    for (const WrittenFile& file : outcome.files) {
        const bool results = file.role == filerole::Results;
        ArchivedRun run;
        // The file just written is read back from disk, so the archive is given the bytes the file
        // really holds. A file that has vanished is turned into the same exception as a read
        // error, which lets one handler report both. The loop then goes on to the next file, and
        // the exit status does not change, because the recovery itself has succeeded.
        try {
            FileBytesRead read =
                ReadFileBytes(file.path, results ? textfile::ResultsFile : textfile::PreScanFile);
            if (read.error) throw FileReadFailure(*read.error);
            if (!read.found)
                throw FileReadFailure(FileError{FileError::Operation::Read, file.path, "No such file or directory"});
            run = RecoveredJournalRun(results, file.path, std::move(read.bytes), limits, station, now);
        } catch (const FileReadFailure& failure) {
            err << prefix << "not archived: " << failure.error.text() << '\n';
            continue;
        }
        // The opener is wrapped in a function, so the connection is worked out only if
        // ArchiveFinishedRun calls it. A warning that comes back is printed but does not count as
        // a failed recovery.
        const ArchiveOutcome archived = ArchiveFinishedRun(
            run, PendingFolder(settings.userdatapath),
            [&] { return openArchive(archive::ArchiveConnectionFor({}, locations, settings.userdatapath)); }, now);
        if (!archived.warning.empty()) err << prefix << archived.warning << '\n';
    }
}

// A journal that cannot be read gives nothing back; left in its place it would stop
// every runner. "--discard" sets it aside under a name that says what it is.
void SetAsideOrKeep(const std::filesystem::path& path, const std::string& problem, bool discard,
                    const LocalDateTime& now, Outcome& outcome, std::ostream& out, std::ostream& err,
                    const char* prefix)
{
    const std::string what = "the recovery journal \"" + path.string() + "\" cannot be read: " + problem;
    if (!discard) {
        err << prefix << what << "; it is left as it is (tv82 recover --discard sets it aside)\n";
        // Makes Recover return BadInput, even when the other journal was written.
        outcome.failed = true;
        return;
    }
    const std::filesystem::path to = DamagedJournalPath(path, now);
    // A value here is the reason the rename was refused, and an empty optional means it was done.
    // A refusal counts as a failure, just as if --discard had not been given.
    if (std::optional<std::string> refused = SetAsideDamagedJournal(path, to)) {
        err << prefix << what << "; it could not be set aside as \"" << to.string() << "\": " << *refused
            << '\n';
        outcome.failed = true;
        return;
    }
    // Counted apart from the written files: it is enough to make Recover return Written, but adds
    // nothing to the list for the archive.
    ++outcome.setAside;
    out << "set aside: " << what << "; it is now \"" << to.string() << "\"\n";
}

// Handles one kind of journal from reading to removal. A missing journal is passed over in
// silence, an unreadable one goes to SetAsideOrKeep, one without records is removed, and the rest
// are written as files. `asked` is the file name the user gave, or empty for a dated name in the
// results folder.
void RecoverKind(JournalKind kind, const std::string& asked, const SystemSettings& settings,
                 const StorageLocations& locations, const LocalDateTime& now, RecoveryJournal& journal,
                 Outcome& outcome, std::ostream& out, std::ostream& err, bool discard = false,
                 const char* prefix = Prefix)
{
    const std::filesystem::path path = journal.PathOf(kind);
    const JournalRead read = ReadJournalFile(path);
    if (!read.found) return;
    if (!read.run) {
        SetAsideOrKeep(path, read.problem, discard, now, outcome, out, err, prefix);
        return;
    }
    const RecoveredRun& run = *read.run;
    // A journal with no point or entry is removed without a line or a count, so a session that
    // left only such journals still ends in NothingToRecover.
    if (RecoveredCount(run) == 0) {
        journal.Discard(kind);
        return;
    }
    const bool results = kind == JournalKind::Results;
    const std::string file =
        !asked.empty() ? asked : DefaultName(settings.resultspath, now, results ? "RF" : "PSC");
    // The output must not replace a file this recovery depends on. Were it the journal itself, the
    // discard further down would go on to remove what had just been written. SameFile is asked
    // instead of comparing the names, and the check comes before the write, while both files are
    // still whole.
    for (const std::filesystem::path& other : {path, locations.settingsFile}) {
        if (SameFile(file, other)) {
            err << prefix << file << " is " << (other == path ? "the recovery journal itself" : "the settings file")
                << "; it is not written\n";
            outcome.failed = true;
            return;
        }
    }
    // On an error the function returns before the discard, so the journal stays and the recovery
    // can be tried again with another file name.
    if (auto error = WriteFileAtomically(file, JoinLinesCrLf(RecoveredFileLines(run)))) {
        err << prefix << error->text() << " The recovery journal is kept.\n";
        outcome.failed = true;
        return;
    }
    // Reached only once the file is written; discarding any earlier could lose the only copy of
    // the records.
    journal.Discard(kind);
    ++outcome.written;
    outcome.files.push_back({results ? archive::filerole::Results : archive::filerole::PreScan, file});
    out << (results ? "results: " : "pre-scan: ") << RecoveredSummary(run) << " written to " << file << '\n';
}

}  // namespace

// LoadSettings fills a whole set of records, but only the system settings with their folders are
// wanted here; the others are dropped on return. StreamOperator answers whatever the loading asks,
// so it cannot stop to wait for a reply.
SystemSettings ReadWorkingFolders(const StorageLocations& locations, std::ostream& err)
{
    SystemSettings settings;
    TestSetup setup;
    EutChannels channels;
    uint8_t activeChannels = 0;
    CdnList standard;
    CdnList enhanced;
    StreamOperator operatorBox(err);
    LoadSettings(
        SettingsScope{settings, setup, channels, activeChannels, standard, enhanced, locations, operatorBox});
    return settings;
}

// Runs with no file names, without discard and with an empty prefix, as the lines appear among the
// runner's own. Failures are told only on `err`: the outcome is not returned, so a caller cannot
// see from the call that a journal was left in place.
void SetAsideLeftJournals(const SystemSettings& settings, const StorageLocations& locations,
                          const LocalDateTime& now, std::ostream& out, std::ostream& err,
                          const ArchiveOpener& openArchive)
{
    RecoveryJournal journal(settings);
    journal.Enable();
    Outcome outcome;
    for (JournalKind kind : {JournalKind::Results, JournalKind::PreScan})
        RecoverKind(kind, "", settings, locations, now, journal, outcome, out, err, false, "");
    ArchiveRecovered(outcome, settings, locations, openArchive, now, err, "");
}

std::string RecoverUsage()
{
    return "usage: tv82 recover [--output FILE.RF] [--prescan-output FILE.PSC] [--settings FILE.INI]\n"
           "                    [--discard]\n"
           "\n"
           "Writes what the runs of the last session recorded and did not save (the program or\n"
           "the runner was killed, crashed or lost power, or its results were never saved), from\n"
           "the recovery journals in the user data folder: a test's results as a results file,\n"
           "a pre-scan's values as a pre-scan file. Each journal written is removed.\n"
           "\n"
           "  --output FILE.RF          the results file (default: \"Recovered <date> <time>.RF\"\n"
           "                            in the results folder)\n"
           "  --prescan-output FILE.PSC the pre-scan file (default: \"Recovered <date> <time>.PSC\")\n"
           "  --settings FILE.INI       the settings whose folders to use (default: the program's)\n"
           "  --discard                 set aside a journal that cannot be read, renamed \"Unsaved ...\n"
           "                            (damaged <date> <time>).journal\" beside it, instead of stopping\n"
           "                            at it (it holds nothing this program can recover; left in place,\n"
           "                            every runner refuses to run over it)\n"
           "\n"
           "Exit status: 0 written or set aside; 1 nothing to recover; 2 bad arguments, a journal\n"
           "that cannot be read (without --discard) or a file that cannot be written; 3 the\n"
           "program or a runner is running.\n";
}

int Recover(const RecoverOptions& options, const StorageLocations& locations, const LocalDateTime& now,
            const std::string& instanceLockPath, std::ostream& out, std::ostream& err,
            const ArchiveOpener& openArchive)
{
    // A copy that is running may still be writing its journal.
    InstanceGuard guard(instanceLockPath);
    if (!guard.acquire()) {
        // The lock can also fail for a reason other than a running copy. That is reported with the
        // guard's own text and as BadInput, so ProgramRunning keeps its one meaning.
        if (!guard.anotherCopyRunning()) {
            err << Prefix << guard.refusal() << '\n';
            return recoverstatus::BadInput;
        }
        err << Prefix << "the program (a window or a runner) is running; recover once it has ended\n";
        return recoverstatus::ProgramRunning;
    }
    // A settings file named by the user has to be readable, or the recovery would look in folders
    // the user did not mean. This checks `options` while the loading below uses `locations`, so a
    // caller must put the same path in both, as RecoverCommand does.
    if (!options.settingsFile.empty()) {
        const TextFileRead settings = ReadTextFile(options.settingsFile, textfile::SettingsFile);
        if (!settings.found || settings.error) {
            err << Prefix << "cannot read the settings file " << options.settingsFile << ": "
                << (settings.error ? settings.error->problem : "No such file or directory") << '\n';
            return recoverstatus::BadInput;
        }
    }
    const SystemSettings settings = ReadWorkingFolders(locations, err);
    RecoveryJournal journal(settings);
    journal.Enable();
    Outcome outcome;
    RecoverKind(JournalKind::Results, options.resultsFile, settings, locations, now, journal, outcome, out,
                err, options.discard);
    RecoverKind(JournalKind::PreScan, options.preScanFile, settings, locations, now, journal, outcome, out,
                err, options.discard);
    ArchiveRecovered(outcome, settings, locations, openArchive, now, err, Prefix);
    // Failure is tested first: with the results written and the pre-scan journal unreadable, the
    // status is BadInput although a results file now exists.
    if (outcome.failed) return recoverstatus::BadInput;
    if (outcome.written == 0 && outcome.setAside == 0) {
        out << "Nothing to recover: the user data folder " << settings.userdatapath
            << " holds no unsaved results or pre-scan values.\n";
        return recoverstatus::NothingToRecover;
    }
    return recoverstatus::Written;
}

int RecoverCommand(const std::vector<std::string>& arguments, const ArchiveOpener& openArchive)
{
    RecoverOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Ends the command before the lock is taken or a journal is touched; arguments after it
        // are not looked at.
        if (argument == "--help" || argument == "-h") {
            std::cout << RecoverUsage();
            return recoverstatus::Written;
        }
        if (argument == "--discard") {
            options.discard = true;
            continue;
        }
        // Points at the option's field, whose emptiness also means "not given yet". That is why an
        // empty file name is refused, and why a field already filled is reported as given twice.
        std::string* value = argument == "--output"            ? &options.resultsFile
                             : argument == "--prescan-output" ? &options.preScanFile
                             : argument == "--settings"       ? &options.settingsFile
                                                              : nullptr;
        if (value == nullptr || i + 1 >= arguments.size() || arguments[i + 1].empty() || !value->empty()) {
            std::cerr << Prefix
                      << (value == nullptr ? "unknown argument \"" + argument + "\""
                                           : argument + (value->empty() ? " needs a file name" : " given twice"))
                      << '\n'
                      << RecoverUsage();
            return recoverstatus::BadInput;
        }
        *value = arguments[++i];
    }
    StorageLocations locations = DefaultStorageLocations();
    if (!options.settingsFile.empty()) locations.settingsFile = options.settingsFile;
    return Recover(options, locations, SystemClock().localNow(), InstanceLockPath(), std::cout, std::cerr,
                   openArchive);
}

}  // namespace tv82::cli
