/*
 * Stores a run as one file of length-prefixed sections and reads it back. PendingBytes and
 * PendingRun must mirror each other, section for section. WritePending names files by time and
 * PendingFiles sorts by name, so the name format decides the order in which runs are taken.
 */
#include "archive/PendingRuns.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "archive/RunContent.h"
#include "archive/Sha256.h"
#include "storage/TextFile.h"

namespace tv82::archive {

namespace {

constexpr std::string_view PendingFormat = "TV82 PENDING RUN 1\n";
constexpr const char* PendingExtension = ".run";

void Section(std::string& out, const char* name, std::string_view bytes)
{
    // The length goes first, so the bytes may hold line breaks or text that looks like a section.
    // Nothing follows them: "hello" becomes "file 5", a line break and "hello", with the next
    // section right behind.
    out += name;
    out += ' ';
    out += std::to_string(bytes.size());
    out += '\n';
    out += bytes;
}

// The bytes of section `name` at `position`, which moves past it.
std::string_view TakeSection(std::string_view bytes, size_t& position, const char* name)
{
    const size_t end = bytes.find('\n', position);
    const std::string prefix = std::string(name) + " ";
    if (end == std::string_view::npos || bytes.substr(position, prefix.size()) != prefix)
        throw std::runtime_error("the pending run is cut short");
    const std::string_view number = bytes.substr(position + prefix.size(), end - position - prefix.size());
    size_t size = 0;
    auto [last, error] = std::from_chars(number.data(), number.data() + number.size(), size);
    // The length must be all digits and fit in what is left after the line break. Comparing with
    // the remainder avoids a sum that a huge length could overflow. For "file 5" and "hello", end
    // is 6 and 12 - 6 - 1 leaves 5, which just fits.
    if (error != std::errc() || last != number.data() + number.size() || size > bytes.size() - end - 1)
        throw std::runtime_error("the pending run is cut short");
    position = end + 1 + size;
    // A view into the caller's bytes, valid only as long as they are.
    return bytes.substr(end + 1, size);
}

}  // namespace

std::filesystem::path PendingFolder(const std::string& userdatapath)
{
    return std::filesystem::path(userdatapath) / PendingFolderName;
}

std::string PendingBytes(const ArchivedRun& run)
{
    std::string out(PendingFormat);
    Section(out, "content", CanonicalContent(run));
    for (const ArchivedFile& file : run.files) Section(out, "file", file.bytes);
    return out;
}

ArchivedRun PendingRun(std::string_view bytes)
{
    if (bytes.substr(0, PendingFormat.size()) != PendingFormat)
        throw std::runtime_error("not a pending run of this program");
    size_t position = PendingFormat.size();
    // The content has to come first: its file list says how many sections follow and which hash
    // and size each must have.
    ArchivedRun run = ParseContent(TakeSection(bytes, position, "content"));
    for (ArchivedFile& file : run.files) {
        file.bytes = std::string(TakeSection(bytes, position, "file"));
        if (Sha256Hex(file.bytes) != file.sha256 || file.bytes.size() != file.size)
            throw std::runtime_error("the " + file.role + " file it holds does not match its hash");
    }
    // A whole file ends exactly where its last section does.
    if (position != bytes.size()) throw std::runtime_error("the pending run holds more than its files");
    return run;
}

PendingWrite WritePending(const std::filesystem::path& folder, const ArchivedRun& run, const LocalDateTime& now)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return {{}, folder.string() + ": " + ec.message()};
    char stamp[64];
    // Zero-padded with the largest unit first, so names of different seconds sort by time.
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d-%02d-%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    // The same second twice (or another process's run): the next free number.
    std::filesystem::path path;
    for (int n = 1;; ++n) {
        path = folder / (std::string(stamp) + (n == 1 ? std::string() : " (" + std::to_string(n) + ")") +
                         PendingExtension);
        // On an error exists() returns false, which ends the search; the write below then succeeds
        // or gives the reason.
        if (!std::filesystem::exists(path, ec)) break;
    }
    if (std::optional<FileError> error = WriteFileAtomically(path, PendingBytes(run))) return {{}, error->text()};
    return {path, {}};
}

std::vector<std::filesystem::path> PendingFiles(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // A missing folder sets `ec` at once, so the loop does not run and the list is empty.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == PendingExtension) files.push_back(it->path());
    // A directory is listed in no particular order.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace tv82::archive
