// The recovery journals: while a run records points, each one is appended to a journal
// and flushed to disk, so that after a crash, a kill or a power cut the next start can
// give back what the run recorded. The writing and flushing is done by a thread of the
// journal's own, so that a slow or stalled disk never holds up a run with the output on;
// the end of a run waits for it (for a while). There are two, one for test results and one for
// pre-scan values, in the user data folder (the program's own folder beside Results,
// which the operator's results files do not share). A run replaces the journal of its
// kind; saving the records it holds removes it.
//
// A journal that cannot be written never stops a run: the run goes on, and the problem
// is told once the run has ended (TakeProblem).
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ports/Clock.h"
#include "records/RunRecords.h"
#include "records/SystemSettings.h"
#include "storage/JournalFile.h"
#include "storage/QueuedWriter.h"

namespace tv82 {

inline constexpr const char* ResultsJournalName = "Unsaved Results.journal";
inline constexpr const char* PreScanJournalName = "Unsaved Pre-Scan.journal";
// How long the end of a run waits for a disk that takes nothing of its journal.
inline constexpr std::chrono::milliseconds JournalStallLimit{10000};

// Where a journal that cannot be read is set aside, so that it blocks nothing and no run
// replaces it: beside it, as "Unsaved Results (damaged 2014-03-06 08-30-15).journal",
// numbered " (2)", " (3)" ... when that name is taken.
std::filesystem::path DamagedJournalPath(const std::filesystem::path& journal, const LocalDateTime& now);
// Renames the journal there; the system's reason when it cannot.
std::optional<std::string> SetAsideDamagedJournal(const std::filesystem::path& journal,
                                                  const std::filesystem::path& to);

class RecoveryJournal {
public:
    // Journals live in settings.userdatapath, as it stands when a run begins.
    explicit RecoveryJournal(const SystemSettings& settings);
    ~RecoveryJournal();
    RecoveryJournal(const RecoveryJournal&) = delete;
    RecoveryJournal& operator=(const RecoveryJournal&) = delete;

    // Off until switched on: the program and the runner switch it on once the settings
    // are read, tests when they look at it.
    void Enable() { enabled_ = true; }
    bool enabled() const { return enabled_; }
    std::filesystem::path PathOf(JournalKind kind) const;

    // The lines of the file a journal becomes, before its rows, as they stand now.
    using HeaderLines = std::function<std::vector<std::string>()>;

    // A run begins: the kind's journal is replaced by one holding the run's start time
    // and the header lines of the file it would become; lines of it that change during
    // the run are journaled with the points. Its records are `table`'s.
    // `overPreScan`: a conventional test, which replays the pre-scan values in memory.
    void BeginResults(const std::string& started, HeaderLines header, const ResultTable& table,
                      bool overPreScan);
    void BeginPreScan(const std::string& started, HeaderLines header, const PreScanTable& table);
    // Appends the point's record or the entry as they stand now, flushed to disk. The
    // runs append a point once its dwell is over, and the point a run ends on.
    void RecordPoint(int point);
    void RecordEntry(int index);
    // The run has ended: the point it ended on once more (its last state), the end
    // reason, and the journal closed once that is on disk (or the disk has taken nothing
    // for JournalStallLimit). Nothing when no journal is open.
    void EndRun(uint32_t reason, int currentPoint);
    // Waits until what was appended to the open journals is on disk (for a while, as
    // EndRun does): what a kill would leave now.
    void WaitUntilWritten() const;

    // The records a journal holds are no longer the ones in memory (cleared, or replaced
    // by a file): a save from now on does not save them, so it keeps the journal.
    void ResultsReplaced();
    void PreScanReplaced();
    // Results or pre-scan values were saved: the journal holding them is removed. The
    // results of a test over the journaled pre-scan values take that journal with them:
    // the pre-scan has served, and asking for it back at every start would only nag.
    void ResultsSaved(const ResultTable& saved);
    void PreScanSaved();
    // The records in memory are now `to` (a Single run's records copied for its file).
    void ResultsMoved(const ResultTable& from, const ResultTable& to);
    // The journal's records were loaded back into memory: saving them removes it.
    void AdoptResults(const ResultTable& table);
    void AdoptPreScan();
    // Removes the kind's journal whatever it holds.
    void Discard(JournalKind kind);

    // The table of results a run recorded, or a journal gave back, that have not been
    // saved since; nullptr when there are none (none yet, saved, cleared or replaced).
    const ResultTable* UnsavedResults() const { return resultsLive_ ? resultsTable_ : nullptr; }

    // Why a journal could not be written since last asked; empty when nothing failed.
    std::string TakeProblem();

private:
    struct Open {
        std::filesystem::path path;
        std::unique_ptr<QueuedWriter> writer;  // while the journal is open
        std::string lastLine;  // a line repeating it changes nothing and is not written
        HeaderLines header;
        std::vector<std::string> headerWritten;
    };
    void begin(JournalKind kind, const std::string& started, HeaderLines header);
    void appendPoint(int point);
    void appendHeaderChanges(Open& journal);
    void append(Open& journal, const std::string& line);
    void settle(Open& journal);
    void close(Open& journal);
    void fail(Open& journal, const std::string& reason);
    Open& openOf(JournalKind kind) { return kind == JournalKind::Results ? results_ : preScan_; }

    const SystemSettings& settings_;
    bool enabled_ = false;
    Open results_;
    Open preScan_;
    const ResultTable* resultsTable_ = nullptr;   // the journaled records while in memory
    const PreScanTable* preScanTable_ = nullptr;  // likewise
    bool resultsLive_ = false;
    bool preScanLive_ = false;
    bool testOverJournaledPreScan_ = false;  // the results journal's test replayed them
    int journaledPoint_ = 0;          // the point last appended, and its line
    std::string journaledPointLine_;
    std::string problem_;
};

}  // namespace tv82
