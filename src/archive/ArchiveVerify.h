// Verification of the archive: every run's content against its hash and its searchable
// columns, its files against the hashes its content gives, and each station's chain
// (sequence numbers without gaps, each run naming the hash of the one before).
#pragma once

#include <string>
#include <vector>

#include "archive/ArchiveStore.h"
#include "archive/ChainHeads.h"

namespace tv82::archive {

struct VerifyReport {
    int runs = 0;
    int stations = 0;
    std::vector<std::string> problems;  // one line each, naming the run
    bool ok() const { return problems.empty(); }
};

// `runs` by station and sequence, as ArchiveStore::AllRuns gives them; `heads` what this
// station last added (those of other archives are passed over).
VerifyReport VerifyRuns(const std::vector<StoredRun>& runs, const std::vector<ChainHead>& heads = {},
                        const std::string& archive = {});

// The problems of one run on its own (content, columns, files); empty when none.
std::vector<std::string> RunProblems(const StoredRun& run);

}  // namespace tv82::archive
