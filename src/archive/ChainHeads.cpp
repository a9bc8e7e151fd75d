/*
 * Keeps one line of four tab-separated fields for each pair of archive and station.
 * RecordChainHead reads the whole list, changes it in memory and writes the file anew.
 */
#include "archive/ChainHeads.h"

#include <charconv>

#include "storage/TextFile.h"

namespace tv82::archive {

namespace {
constexpr TextFileKind HeadsKind{"archive chain heads", 1024 * textfile::KiB};

std::string Line(const ChainHead& head)
{
    // The texts must hold no tab or line break, since ReadChainHeads splits on them and takes only
    // lines of exactly four fields.
    return head.archive + "\t" + head.station + "\t" + std::to_string(head.sequence) + "\t" + head.contentHash;
}
}  // namespace

std::filesystem::path ChainHeadsFile(const std::filesystem::path& pendingFolder)
{
    return pendingFolder.parent_path() / ChainHeadsFileName;
}

std::vector<ChainHead> ReadChainHeads(const std::filesystem::path& file)
{
    std::vector<ChainHead> heads;
    const TextFileRead read = ReadTextFile(file, HeadsKind);
    if (!read.found || read.error) return heads;
    for (const std::string& line : read.lines) {
        std::vector<std::string> fields;
        size_t start = 0;
        for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            fields.push_back(line.substr(start, tab - start));
        // The piece after the last tab; an empty line thus gives one field and is skipped.
        fields.push_back(line.substr(start));
        if (fields.size() != 4) continue;
        ChainHead head{fields[0], fields[1], 0, fields[3]};
        auto [end, error] = std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), head.sequence);
        // The whole field must be a number: "12x" stops at the x and the line is left out.
        if (error != std::errc() || end != fields[2].data() + fields[2].size()) continue;
        heads.push_back(std::move(head));
    }
    return heads;
}

void RecordChainHead(const std::filesystem::path& file, const ChainHead& head)
{
    std::vector<ChainHead> heads = ReadChainHeads(file);
    bool placed = false;
    for (ChainHead& kept : heads) {
        if (kept.archive != head.archive || kept.station != head.station) continue;
        // An equal or newer kept head stays, yet still counts as placed, so no second line is
        // added for the pair.
        if (kept.sequence < head.sequence) kept = head;
        placed = true;
    }
    if (!placed) heads.push_back(head);
    std::vector<std::string> lines;
    for (const ChainHead& kept : heads) lines.push_back(Line(kept));
    WriteFileAtomically(file, JoinLinesCrLf(lines));
}

}  // namespace tv82::archive
