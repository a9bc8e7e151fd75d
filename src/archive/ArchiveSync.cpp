/*
 * Moves finished runs into the archive by way of a folder of pending files. ArchiveFinishedRun
 * first writes the run to that folder, then opens the store and lets SyncPending append everything
 * waiting there, older runs included. A pending file is removed only after its run is appended, so
 * a store that cannot be reached leaves the run waiting for a later sync. Failures come back as
 * warning texts and counts.
 */
#include "archive/ArchiveSync.h"

#include <system_error>

#include "archive/ChainHeads.h"
#include "archive/PendingRuns.h"
#include "storage/TextFile.h"

namespace tv82::archive {

namespace {
constexpr TextFileKind PendingKind{"pending run", 1024 * textfile::KiB * textfile::KiB};
}  // namespace

SyncResult SyncPending(const std::filesystem::path& folder, ArchiveStore& store)
{
    SyncResult result;
    const std::vector<std::filesystem::path> files = PendingFiles(folder);
    // Counts the files dealt with, whether archived, gone or unreadable; the remainder is what a
    // failing store left untouched.
    size_t done = 0;
    for (const std::filesystem::path& path : files) {
        ArchivedRun run;
        try {
            FileBytesRead read = ReadFileBytes(path, PendingKind);
            if (!read.found) {  // another process archived it meanwhile
                ++done;
                continue;
            }
            if (read.error) throw std::runtime_error(read.error->problem);
            run = PendingRun(read.bytes);
        } catch (const std::exception& error) {
            // It stays where it is, for a person to look at; the others go on.
            result.problems.push_back(path.string() + " cannot be archived: " + error.what());
            ++result.waiting;
            ++done;
            continue;
        }
        try {
            // Append sets the run's sequence and content hash, which the next line records, so the
            // order of the two cannot be swapped.
            result.archived.push_back(store.Append(run));
            RecordChainHead(ChainHeadsFile(folder), {store.Describe(), run.station, run.sequence, run.contentHash});
        } catch (const ArchiveError& error) {
            result.problems.push_back(error.what());
            result.storeFailed = true;
            // A store failure would most likely meet the next file too, so the loop ends; an
            // unreadable file only skips itself.
            break;
        }
        std::error_code ec;
        std::filesystem::remove(path, ec);
        ++done;
    }
    // With five files, the second unreadable and the store failing on the fourth, waiting is 1 and
    // done is 3, giving 1 + (5 - 3) = 3: the unreadable one, the fourth and the fifth.
    result.waiting += static_cast<int>(files.size() - done);
    return result;
}

std::string WaitingWarning(const std::filesystem::path& pendingFolder, const std::string& why)
{
    return "The run was not archived (" + why + "). Its files are kept and it waits in " + pendingFolder.string() +
           ": it is archived at the next start, or by \"tv82 archive sync\".";
}

ArchiveOutcome ArchiveFinishedRun(const ArchivedRun& run, const std::filesystem::path& pendingFolder,
                                  const StoreOpener& openStore, const LocalDateTime& now)
{
    ArchiveOutcome outcome;
    // Written before the store is opened, so that a failure from here on still leaves the run on
    // disk.
    PendingWrite pending = WritePending(pendingFolder, run, now);
    if (!pending.problem.empty()) {
        outcome.warning = "The run was not archived: it could not be kept for the archive (" + pending.problem +
                          "). Its files are kept.";
        return outcome;
    }
    std::unique_ptr<ArchiveStore> store;
    try {
        store = openStore();
    } catch (const std::exception& error) {
        outcome.warning = WaitingWarning(pendingFolder, error.what());
        return outcome;
    }
    SyncResult sync = SyncPending(pendingFolder, *store);
    // May hold several ids, since runs left from earlier are archived in the same pass.
    outcome.archived = sync.archived;
    if (sync.storeFailed) {
        // The store's error is the last problem, because SyncPending stops right after adding it;
        // earlier entries concern unreadable files.
        outcome.warning = WaitingWarning(pendingFolder, sync.problems.back());
    } else if (!sync.problems.empty()) {
        outcome.warning = sync.problems.front();
    }
    return outcome;
}

}  // namespace tv82::archive
