// Runs waiting to be archived. A finished run is first written here, in a folder beside
// the recovery journals, and removed only once the store holds it: a store that cannot
// be reached, is locked or goes away mid-write loses nothing, and the run is archived at
// the next start or by "tv82 archive sync".
//
// A pending file: "TV82 PENDING RUN 1\n", "content <n>\n" and the n bytes of the run's
// canonical content, then "file <n>\n" and the n bytes of each file the content names,
// in its order.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "archive/ArchivedRun.h"
#include "ports/Clock.h"

namespace tv82::archive {

inline constexpr const char* PendingFolderName = "Unarchived Runs";

// The folder in the user data folder (which ends with "/").
std::filesystem::path PendingFolder(const std::string& userdatapath);

// The run with its files' bytes as one pending file's bytes, and back. ReadPending throws
// std::runtime_error, saying why, for bytes that are no pending run or files whose bytes
// do not match their hashes.
std::string PendingBytes(const ArchivedRun& run);
ArchivedRun PendingRun(std::string_view bytes);

// Writes the run into the folder (made when missing); its path, or the reason it could
// not be written.
struct PendingWrite {
    std::filesystem::path path;
    std::string problem;
};
PendingWrite WritePending(const std::filesystem::path& folder, const ArchivedRun& run, const LocalDateTime& now);

// The pending files, oldest first.
std::vector<std::filesystem::path> PendingFiles(const std::filesystem::path& folder);

}  // namespace tv82::archive
