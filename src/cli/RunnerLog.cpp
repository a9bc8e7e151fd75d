#include "cli/RunnerLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace tv82::cli {

RunnerLog::~RunnerLog()
{
    if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string> RunnerLog::open(const std::string& path)
{
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) return std::string(std::strerror(errno));
    // Opened without waiting; written to with waiting, like any file.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    fd_ = fd;
    broken_ = false;
    return std::nullopt;
}

void RunnerLog::fail(int errorNumber)
{
    broken_ = true;
    if (failed) failed(std::strerror(errorNumber));
}

void RunnerLog::line(std::string_view text)
{
    if (fd_ < 0 || broken_) return;
    std::string bytes(text);
    bytes += "\r\n";
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t count = ::write(fd_, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            fail(errno);
            return;
        }
        written += static_cast<size_t>(count);
    }
}

bool RunnerLog::close()
{
    if (fd_ < 0) return !broken_;
    const int result = ::close(fd_);
    fd_ = -1;
    if (result != 0 && !broken_) fail(errno);
    return !broken_;
}

}  // namespace tv82::cli
