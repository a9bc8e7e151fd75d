/*
 * Keeps a recovery copy of a running test or pre-scan by appending lines to a file through a
 * QueuedWriter, so that recording does not wait for the disk. The Begin calls write the header and
 * open the writer, the Record calls append, and EndRun adds the end line and waits for the disk. A
 * failure drops the writer, which turns later appends into nothing, and leaves a message for
 * TakeProblem. Separately, the live flags say whether the data in memory is what a journal stands
 * for; only then does saving that data delete the file.
 */
#include "storage/RecoveryJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "storage/TextFile.h"

namespace tv82 {

namespace {
// Far more than a run appends while the disk is merely slow.
constexpr size_t JournalQueueBytes = 1024 * 1024;
}  // namespace

std::filesystem::path DamagedJournalPath(const std::filesystem::path& journal, const LocalDateTime& now)
{
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d-%02d-%02d", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    const std::string name = journal.stem().string() + " (damaged " + stamp;
    const std::string extension = journal.extension().string();
    std::filesystem::path to = journal.parent_path() / (name + ")" + extension);
    std::error_code ec;
    // Numbers the name from 2 upward until it is free. symlink_status looks at the link itself, so
    // a dangling link counts as taken; a name that cannot be examined counts as free and ends the
    // loop.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(to, ec)); ++n)
        to = journal.parent_path() / (name + ") (" + std::to_string(n) + ")" + extension);
    return to;
}

std::optional<std::string> SetAsideDamagedJournal(const std::filesystem::path& journal,
                                                  const std::filesystem::path& to)
{
    // Never over a file that took the name meanwhile; a file system that cannot tell
    // gets the plain rename (the name was free a moment ago).
    int renamed = ::renameat2(AT_FDCWD, journal.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (renamed != 0 && errno == EINVAL) renamed = ::rename(journal.c_str(), to.c_str());
    if (renamed != 0) return std::string(std::strerror(errno));
    return std::nullopt;
}

RecoveryJournal::RecoveryJournal(const SystemSettings& settings) : settings_(settings) {}

RecoveryJournal::~RecoveryJournal()
{
    // No end line is written and nothing is waited for: the files stay, and the writer threads
    // finish what is queued.
    close(results_);
    close(preScan_);
}

std::filesystem::path RecoveryJournal::PathOf(JournalKind kind) const
{
    return std::filesystem::path(settings_.userdatapath) /
           (kind == JournalKind::Results ? ResultsJournalName : PreScanJournalName);
}

void RecoveryJournal::BeginResults(const std::string& started, HeaderLines header, const ResultTable& table,
                                   bool overPreScan)
{
    // Remembers that these results rest on a pre-scan whose journal still stands, so that saving
    // them discards both.
    testOverJournaledPreScan_ = overPreScan && preScanLive_;
    resultsTable_ = &table;
    resultsLive_ = true;
    begin(JournalKind::Results, started, std::move(header));
}

void RecoveryJournal::BeginPreScan(const std::string& started, HeaderLines header, const PreScanTable& table)
{
    preScanTable_ = &table;
    preScanLive_ = true;
    // The new pre-scan takes the place of the one a test ran over, so saving that test's results
    // must not delete this journal.
    testOverJournaledPreScan_ = false;
    begin(JournalKind::PreScan, started, std::move(header));
}

void RecoveryJournal::begin(JournalKind kind, const std::string& started, HeaderLines header)
{
    Open& journal = openOf(kind);
    close(journal);
    if (!enabled_) return;
    journal.header = std::move(header);
    journal.headerWritten = journal.header();
    journal.path = PathOf(kind);
    if (settings_.userdatapath.empty()) {
        fail(journal, "no user data folder is set");
        return;
    }
    // The beginning replaces the last run's journal in one step, so a kill meanwhile
    // leaves one journal or the other, whole.
    if (auto error = WriteFileAtomically(journal.path, JournalHeader(kind, started, journal.headerWritten))) {
        fail(journal, error->problem);
        return;
    }
    // Opened only after the replacement, so the descriptor belongs to the new file, and in append
    // mode, so lines follow the header just written.
    const int fd = ::open(journal.path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        fail(journal, std::strerror(errno));
        return;
    }
    QueuedWriter::Options options;
    options.capacityBytes = JournalQueueBytes;
    // Flushed as written: a power cut loses at most the line being written.
    options.syncEachWrite = true;
    options.ownsDescriptor = true;
    journal.writer = std::make_unique<QueuedWriter>(fd, std::move(options));
}

void RecoveryJournal::RecordPoint(int point)
{
    if (!results_.writer || resultsTable_ == nullptr || point < 1 || point > ResultCapacity) return;
    // The monitor goes on filling a point's record for a while after its dwell: what it
    // added reaches the journal with the next point.
    if (journaledPoint_ != point) appendPoint(journaledPoint_);
    appendPoint(point);
}

void RecoveryJournal::appendPoint(int point)
{
    // Also turns away the 0 that journaledPoint_ holds before the first point.
    if (point < 1 || point > ResultCapacity) return;
    const ResultRecord& record = (*resultsTable_)[point];
    if (!(record.frequencyMHz > 0)) return;  // not recorded yet
    std::string line = JournalPointLine(point, record);
    // A point whose line has not changed is not written twice. Going from point 4 to 5 writes 4
    // again only if its line differs, then 5.
    if (point == journaledPoint_ && line == journaledPointLine_) return;
    appendHeaderChanges(results_);
    append(results_, line);
    // A failed append has closed the journal and reset these two fields; setting them now would
    // carry a stale point into the next run.
    if (!results_.writer) return;
    journaledPoint_ = point;
    journaledPointLine_ = std::move(line);
}

void RecoveryJournal::RecordEntry(int index)
{
    if (!preScan_.writer || preScanTable_ == nullptr || index < 1 || index > PreScanCapacity) return;
    appendHeaderChanges(preScan_);
    append(preScan_, JournalEntryLine(index, (*preScanTable_)[index]));
}

void RecoveryJournal::EndRun(uint32_t reason, int currentPoint)
{
    if (results_.writer) {
        RecordPoint(currentPoint);
        appendHeaderChanges(results_);
        append(results_, JournalEndLine(reason));
        // Waiting before the close is what lets a late write failure still be reported, since
        // close itself does not wait.
        settle(results_);
        close(results_);
    }
    if (preScan_.writer) {
        appendHeaderChanges(preScan_);
        append(preScan_, JournalEndLine(reason));
        settle(preScan_);
        close(preScan_);
    }
}

void RecoveryJournal::WaitUntilWritten() const
{
    for (const Open* journal : {&results_, &preScan_})
        if (journal->writer) journal->writer->flush(JournalStallLimit);
}

void RecoveryJournal::settle(Open& journal)
{
    if (!journal.writer || journal.writer->flush(JournalStallLimit)) return;
    // Read before calling fail, which destroys the writer.
    const int error = journal.writer->error();
    fail(journal, error != 0 ? std::strerror(error)
                             : "the disk took nothing for " + std::to_string(JournalStallLimit.count() / 1000) +
                                   " s");
}

void RecoveryJournal::appendHeaderChanges(Open& journal)
{
    if (!journal.writer || !journal.header) return;
    const std::vector<std::string> now = journal.header();
    // Only positions present in both snapshots are compared, and they are numbered from 1: a
    // change in the third line is written with the number 3.
    for (std::size_t i = 0; i < now.size() && i < journal.headerWritten.size(); ++i) {
        if (now[i] == journal.headerWritten[i]) continue;
        append(journal, JournalChangeLine(i + 1, now[i]));
        // A failed append has closed the journal and emptied headerWritten, so the assignment
        // below would index past its end.
        if (!journal.writer) return;
        journal.headerWritten[i] = now[i];
    }
}

void RecoveryJournal::append(Open& journal, const std::string& line)
{
    if (!journal.writer || line == journal.lastLine) return;
    if (!journal.writer->write(line)) {
        const int error = journal.writer->error();
        fail(journal, error != 0 ? std::strerror(error) : "the disk did not keep up with it");
        return;
    }
    journal.lastLine = line;
}

void RecoveryJournal::close(Open& journal)
{
    // The writer finishes what it holds on its own, if ever, and closes the file.
    journal.writer.reset();
    journal.lastLine.clear();
    journal.header = nullptr;
    journal.headerWritten.clear();
    if (&journal == &results_) {
        journaledPoint_ = 0;
        journaledPointLine_.clear();
    }
}

void RecoveryJournal::fail(Open& journal, const std::string& reason)
{
    close(journal);
    // The first failure is kept until TakeProblem collects it; later ones do not overwrite it. The
    // path survives close, so it can still be named here.
    if (problem_.empty())
        problem_ = "The recovery journal \"" + journal.path.string() + "\" could not be written: " + reason +
                   ". Save what this run recorded before the program is closed.";
}

void RecoveryJournal::ResultsReplaced()
{
    resultsLive_ = false;
}

void RecoveryJournal::PreScanReplaced()
{
    preScanLive_ = false;
    testOverJournaledPreScan_ = false;
}

void RecoveryJournal::ResultsSaved(const ResultTable& saved)
{
    // Compared by address: saving some other table leaves the journal in place.
    if (!resultsLive_ || resultsTable_ != &saved) return;
    Discard(JournalKind::Results);
    if (testOverJournaledPreScan_ && preScanLive_) Discard(JournalKind::PreScan);
}

void RecoveryJournal::PreScanSaved()
{
    if (preScanLive_) Discard(JournalKind::PreScan);
}

void RecoveryJournal::ResultsMoved(const ResultTable& from, const ResultTable& to)
{
    // The table is known by its address, so a move has to be told here, or saving the moved table
    // would not discard its journal.
    if (resultsTable_ == &from) resultsTable_ = &to;
}

void RecoveryJournal::AdoptResults(const ResultTable& table)
{
    // No writer is opened: this only makes a later save of the table discard the journal on disk.
    resultsTable_ = &table;
    resultsLive_ = true;
}

void RecoveryJournal::AdoptPreScan()
{
    preScanLive_ = true;
}

void RecoveryJournal::Discard(JournalKind kind)
{
    Open& journal = openOf(kind);
    close(journal);
    if (kind == JournalKind::Results) {
        resultsLive_ = false;
    } else {
        preScanLive_ = false;
        testOverJournaledPreScan_ = false;
    }
    if (!enabled_) return;
    std::error_code ec;
    // The writer thread may still have the file open; removing the name does not disturb it, and
    // what it goes on writing disappears with the file. A failed removal is ignored.
    std::filesystem::remove(PathOf(kind), ec);
}

std::string RecoveryJournal::TakeProblem()
{
    std::string problem = std::move(problem_);
    problem_.clear();
    return problem;
}

}  // namespace tv82
