#include "storage/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace tv82 {

namespace {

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

}  // namespace

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

TextFileRead ReadTextFile(const std::filesystem::path& file)
{
    TextFileRead result;
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno != ENOENT) {
            result.found = true;
            result.error = ErrorFor(FileError::Operation::Read, file, errno);
        }
        return result;
    }
    result.found = true;
    std::string text;
    char buffer[8192];
    for (;;) {
        ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            result.error = ErrorFor(FileError::Operation::Read, file, errno);
            return result;
        }
        if (count == 0) break;
        text.append(buffer, static_cast<size_t>(count));
    }
    result.lines = SplitLines(text);
    return result;
}

std::optional<FileError> WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes)
{
    const auto write = FileError::Operation::Write;
    std::filesystem::path folder = file.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return FileError{write, file.string(), ec.message()};
    }

    std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0) return ErrorFor(write, file, errno);

    auto fail = [&](int errorNumber) {
        ::unlink(temporary.c_str());
        return ErrorFor(write, file, errorNumber);
    };

    struct stat existing {};
    mode_t mode = ::stat(file.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : NewFileMode();
    if (::fchmod(fd.get(), mode) != 0) return fail(errno);

    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t count = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        written += static_cast<size_t>(count);
    }
    if (::fsync(fd.get()) != 0) return fail(errno);
    if (fd.close() != 0) return fail(errno);
    if (::rename(temporary.c_str(), file.c_str()) != 0) return fail(errno);
    return std::nullopt;
}

}  // namespace tv82
