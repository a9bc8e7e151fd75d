// What this station last added to each archive it uses: the number and hash of its
// newest run, kept beside the pending runs. The chain shows a run altered or removed
// before the newest; this shows the newest ones removed as well.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tv82::archive {

inline constexpr const char* ChainHeadsFileName = "Archive Chain Heads.txt";

struct ChainHead {
    std::string archive;  // the store's description
    std::string station;
    int64_t sequence = 0;
    std::string contentHash;
    bool operator==(const ChainHead&) const = default;
};

// The file beside the pending folder.
std::filesystem::path ChainHeadsFile(const std::filesystem::path& pendingFolder);

// Heads that cannot be read are left out.
std::vector<ChainHead> ReadChainHeads(const std::filesystem::path& file);
// Keeps the head, replacing the one of the same archive and station when it is older.
// Best effort: the archive is the record, this only a witness of its end.
void RecordChainHead(const std::filesystem::path& file, const ChainHead& head);

}  // namespace tv82::archive
