#include "storage/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace tv82 {

namespace {

constexpr auto ReadOperation = FileError::Operation::Read;
constexpr auto WriteOperation = FileError::Operation::Write;
// Links followed before a chain counts as endless (the system's own limit).
constexpr int MostLinksFollowed = 40;
constexpr const char* TemporarySuffix = ".tv82-save";

FileError ErrorFor(FileError::Operation operation, const std::filesystem::path& file, int errorNumber)
{
    return FileError{operation, file.string(), std::strerror(errorNumber)};
}

// Closes a descriptor on every path out of a scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and reports the result (a failed close can mean lost data).
    int close()
    {
        int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

mode_t NewFileMode()
{
    mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// Why something that is not a regular file is not read or replaced; empty for a regular file.
std::string NotAFile(mode_t mode)
{
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    if (S_ISFIFO(mode)) return "it is a FIFO (named pipe), not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    return "it is not a regular file";
}

std::string TooLarge(const TextFileKind& kind)
{
    return "it is larger than " + std::to_string(kind.maxBytes) + " bytes, more than a " + kind.name +
           " can hold";
}

bool WriteAll(int fd, std::string_view bytes)
{
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<size_t>(count);
    }
    return true;
}

// Puts the folder's entries on disk, so that a rename just made survives a power cut
// (until then the folder may come back with the previous file). The file is already
// replaced whatever this gives, so a folder that cannot be synced is no failure of the save.
void SyncFolder(const std::filesystem::path& folder)
{
    Descriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text, bool bareCrEndsLine)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    // A search for one character goes through the text in one sweep; find_first_of
    // would look the set up again for every character.
    auto lineEnd = [&text, bareCrEndsLine](size_t from) {
        if (!bareCrEndsLine) return text.find('\n', from);
        const auto found = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                                        [](char c) { return c == '\r' || c == '\n'; });
        return found == text.end() ? std::string_view::npos : static_cast<size_t>(found - text.begin());
    };
    size_t start = 0;
    while (start < text.size()) {
        size_t end = lineEnd(start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        size_t next = end + 1;
        if (text.substr(end, 2) == "\r\n")
            ++next;
        else if (!bareCrEndsLine && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        start = next;
    }
    return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines)
{
    size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

FileBytesRead ReadFileBytes(const std::filesystem::path& file, const TextFileKind& kind)
{
    FileBytesRead result;
    // Not blocking: a FIFO with no writer must not hang the program before it is refused.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        if (errno != ENOENT) {
            result.found = true;
            result.error = ErrorFor(ReadOperation, file, errno);
        }
        return result;
    }
    result.found = true;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        result.error = ErrorFor(ReadOperation, file, errno);
        return result;
    }
    if (std::string problem = NotAFile(info.st_mode); !problem.empty()) {
        result.error = FileError{ReadOperation, file.string(), problem};
        return result;
    }
    if (static_cast<std::size_t>(info.st_size) > kind.maxBytes) {
        result.error = FileError{ReadOperation, file.string(), TooLarge(kind)};
        return result;
    }

    std::string& text = result.bytes;
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[8192];
    for (;;) {
        ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            result.error = ErrorFor(ReadOperation, file, errno);
            return result;
        }
        if (count == 0) break;
        text.append(buffer, static_cast<size_t>(count));
        // The file may have grown since it was measured.
        if (text.size() > kind.maxBytes) {
            result.error = FileError{ReadOperation, file.string(), TooLarge(kind)};
            return result;
        }
    }
    return result;
}

TextFileRead ReadTextFile(const std::filesystem::path& file, const TextFileKind& kind)
{
    FileBytesRead read = ReadFileBytes(file, kind);
    if (!read.found || read.error) {
        TextFileRead result;
        result.found = read.found;
        result.error = std::move(read.error);
        return result;
    }
    return TextFileFromBytes(file, read.bytes, kind);
}

TextFileRead TextFileFromBytes(const std::filesystem::path& file, std::string_view bytes, const TextFileKind& kind)
{
    TextFileRead result;
    result.found = true;
    if (bytes.size() > kind.maxBytes) {
        result.error = FileError{ReadOperation, file.string(), TooLarge(kind)};
        return result;
    }
    result.lines = SplitLines(bytes, kind.bareCrEndsLine);
    return result;
}

std::filesystem::path SaveTarget(const std::filesystem::path& file)
{
    std::filesystem::path target = file;
    for (int hop = 0; hop < MostLinksFollowed; ++hop) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
        std::error_code ec;
        std::filesystem::path link = std::filesystem::read_symlink(target, ec);
        if (ec) return target;
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return file;
}

std::optional<FileError> CheckSaveTarget(const std::filesystem::path& target)
{
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) {
        if (errno == ENOENT) return std::nullopt;
        return ErrorFor(WriteOperation, target, errno);
    }
    if (std::string problem = NotAFile(info.st_mode); !problem.empty())
        return FileError{WriteOperation, target.string(), problem + "; it is left as it is"};
    // Checked by the permission bits too: an administrator may write anything, but a
    // file marked read-only is not for the program to replace.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.c_str(), W_OK) != 0)
        return FileError{WriteOperation, target.string(), "it is read-only"};
    return std::nullopt;
}

std::filesystem::path SaveTemporary(const std::filesystem::path& target)
{
    return target.parent_path() / ("." + target.filename().string() + TemporarySuffix);
}

std::optional<FileError> WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes)
{
    const std::filesystem::path target = SaveTarget(file);
    if (auto refused = CheckSaveTarget(target)) return refused;

    std::filesystem::path folder = target.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return FileError{WriteOperation, target.string(), ec.message()};
    }

    // Owner-only until it is complete; the final mode is set before the rename.
    const std::filesystem::path temporary = SaveTemporary(target);
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int created = ::open(temporary.c_str(), flags, 0600);
    if (created < 0 && errno == EEXIST) {
        // Left by a save that did not finish: nothing else writes this name.
        ::unlink(temporary.c_str());
        created = ::open(temporary.c_str(), flags, 0600);
    }
    Descriptor fd(created);
    if (fd.get() < 0) return ErrorFor(WriteOperation, target, errno);

    auto fail = [&](int errorNumber) {
        ::unlink(temporary.c_str());
        return ErrorFor(WriteOperation, target, errorNumber);
    };

    struct stat existing {};
    mode_t mode = ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : NewFileMode();
    if (!WriteAll(fd.get(), bytes)) return fail(errno);
    if (::fchmod(fd.get(), mode) != 0) return fail(errno);
    if (::fsync(fd.get()) != 0) return fail(errno);
    if (fd.close() != 0) return fail(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return fail(errno);
    SyncFolder(folder);
    return std::nullopt;
}

}  // namespace tv82
