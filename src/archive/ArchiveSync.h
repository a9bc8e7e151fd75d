// Archiving what waits: each pending run is added to the store and then removed from
// the pending folder. The store drops a run it already holds (a sync cut off between
// adding a run and removing its file adds nothing twice).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "archive/ArchiveStore.h"
#include "archive/ArchivedRun.h"
#include "ports/Clock.h"

namespace tv82::archive {

struct SyncResult {
    std::vector<int64_t> archived;      // the ids given, in order
    std::vector<std::string> problems;  // runs that could not be read, or the store's error
    int waiting = 0;                    // pending runs left
    bool storeFailed = false;           // the store stopped taking runs: the rest still wait
};

SyncResult SyncPending(const std::filesystem::path& folder, ArchiveStore& store);

// Opens the archive the settings name: a store, or ArchiveError saying why not.
using StoreOpener = std::function<std::unique_ptr<ArchiveStore>()>;

// A finished run: written to the pending folder first, then the folder synced. What
// could not be archived stays pending; `warning` says so in words the operator reads.
struct ArchiveOutcome {
    std::vector<int64_t> archived;
    std::string warning;  // empty when everything was archived
};
ArchiveOutcome ArchiveFinishedRun(const ArchivedRun& run, const std::filesystem::path& pendingFolder,
                                  const StoreOpener& openStore, const LocalDateTime& now);

// The text of a warning for runs left waiting.
std::string WaitingWarning(const std::filesystem::path& pendingFolder, const std::string& why);

}  // namespace tv82::archive
