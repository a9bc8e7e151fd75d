/*
 * Manages the installed CDN files of a folder and the list of CDNs held in memory. A file is named
 * after its CDN's name and serial number just as they stand, so UnsafeCdnIdentity must be asked
 * before InstalledCdnFileName's result is used as a path. Listing and removal both accept regular
 * files only, and copying reports its problems to the operator, while removal returns them to the
 * caller.
 */
#include "calibration/CdnLibrary.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "storage/LineReader.h"
#include "storage/SetupBlock.h"
#include "storage/TextFile.h"

namespace tv82 {

namespace fs = std::filesystem;

namespace {

constexpr const char* InstalledExtension = ".txt";
constexpr char InstalledPrefix = 'E';

bool HasControlCharacter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // count as control characters.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// The text returned continues a sentence about the file; nullopt means no objection. The ".." test
// looks anywhere in the part, so "1..2" is refused too.
std::optional<std::string> UnsafePart(const char* what, std::string_view part)
{
    const std::string quoted = "\"" + std::string(part) + "\"";
    if (part.find('/') != std::string_view::npos || part.find('\\') != std::string_view::npos)
        return std::string("its ") + what + " " + quoted + " holds a path separator";
    if (part.find("..") != std::string_view::npos)
        return std::string("its ") + what + " " + quoted + " holds \"..\"";
    if (HasControlCharacter(part)) return std::string("its ") + what + " holds a control character";
    return std::nullopt;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // std::tolower is undefined for negative values, hence the cast to unsigned char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool MatchesInstalledPattern(const std::string& fileName)
{
    const std::string lower = Lower(fileName);
    const std::string extension = InstalledExtension;
    // The shortest match is "E.txt", and "e5-1.TXT" matches too. The length test comes first
    // because front() and the subtraction need it.
    return lower.size() >= extension.size() + 1 && lower.front() == std::tolower(InstalledPrefix) &&
           lower.compare(lower.size() - extension.size(), extension.size(), extension) == 0;
}

bool IsRegularFile(const fs::path& file)
{
    std::error_code ec;
    // symlink_status does not follow links, so a link to a regular file gives false, as does a
    // status that cannot be read.
    return fs::symlink_status(file, ec).type() == fs::file_type::regular;
}

}  // namespace

std::string InstalledCdnFileName(const std::string& name, const std::string& serial)
{
    // "E5" and "12" give "E5-12.txt"; an empty serial number gives "E5-.txt".
    return name + "-" + serial + InstalledExtension;
}

std::optional<std::string> UnsafeCdnIdentity(std::string_view name, std::string_view serial)
{
    if (name.empty()) return std::string("it names no CDN on line 2");
    if (auto problem = UnsafePart("name", name)) return problem;
    return UnsafePart("serial number", serial);
}

std::vector<std::string> ListInstalledCdnFiles(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // Errors end the loop instead of throwing: a folder that cannot be opened gives an empty list,
    // and a failure midway keeps the names found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (MatchesInstalledPattern(name) && IsRegularFile(it->path())) names.push_back(name);
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
    return names;
}

bool CopyCdnFile(const std::string& source, const std::string& destination, Operator& operatorBox)
{
    std::error_code ec;
    // Only a definite "not found" skips the question; a dangling link or an unreadable status
    // counts as an existing file.
    if (fs::symlink_status(destination, ec).type() != fs::file_type::not_found) {
        if (!operatorBox.confirm("File " + destination + " Already exists. Overwrite?")) {
            operatorBox.confirmOk("CDN NOT Installed");
            return false;
        }
    }
    // The source is read to its end before the destination is touched, so a read failure leaves an
    // existing file as it was.
    std::vector<std::string> lines;
    try {
        LineReader in = LineReader::Open(source, textfile::CdnDataFile);
        while (!in.atEnd()) lines.push_back(in.next());
    } catch (const FileReadFailure& failure) {
        operatorBox.warning(failure.error.text());
        return false;
    }
    // The lines are joined afresh with CR LF, so the copy may differ from the source in its line
    // ends.
    if (auto error = WriteFileAtomically(destination, JoinLinesCrLf(lines))) {
        operatorBox.warning(error->text());
        return false;
    }
    return true;
}

std::optional<FileError> RemoveInstalledCdnFile(const std::string& folder, const std::string& fileName)
{
    const fs::path file = fs::path(folder) / fileName;
    const auto refused = [&](const std::string& problem) {
        return FileError{FileError::Operation::Write, file.string(), problem};
    };
    // An empty name would make the path stand for the folder itself.
    if (fileName.empty() || !IsPlainFileName(fileName)) return refused("not a file of the user data folder");
    // fs::remove would also delete an empty directory or a link, so those are turned away first.
    if (!IsRegularFile(file)) return refused("not a regular file");
    std::error_code ec;
    // remove returns false without an error code when the file has vanished since the check above,
    // so that case needs its own text.
    if (!fs::remove(file, ec) || ec) return refused(ec ? ec.message() : "No such file or directory");
    return std::nullopt;
}

// Moves the named slots down over the empty ones, keeping their order: A, empty, B becomes A, B
// with a count of 2. Slots run from 1, and the old count is not consulted.
void CompactCdnList(CdnList& list)
{
    int filled = 0;
    for (int n = 1; n <= CdnListCapacity; ++n) {
        filetype& slot = list.slots[static_cast<size_t>(n)];
        if (slot.name.empty()) continue;
        ++filled;
        // The test avoids moving a slot onto itself while no gap has been met.
        if (filled != n) list.slots[static_cast<size_t>(filled)] = std::move(slot);
    }
    // Slots moved from are left in an unspecified state, so the whole tail is reset.
    for (int n = filled + 1; n <= CdnListCapacity; ++n) list.slots[static_cast<size_t>(n)] = filetype{};
    list.count = filled;
}

}  // namespace tv82
