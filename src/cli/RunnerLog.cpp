#include "cli/RunnerLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace tv82::cli {

std::string LostLogLinesNote(size_t lost)
{
    return "Lost " + std::to_string(lost) + (lost == 1 ? " line" : " lines") +
           " here: the log was not read or written in time";
}

std::optional<std::string> RunnerLog::open(const std::string& path)
{
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) return std::string(std::strerror(errno));
    // Opened without waiting; written to with waiting, like any file, by the writer's thread.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    QueuedWriter::Options options;
    options.capacityBytes = queueBytes_;
    options.ownsDescriptor = true;
    options.lostNote = [](size_t lost) { return LostLogLinesNote(lost) + "\r\n"; };
    writer_ = std::make_unique<QueuedWriter>(fd, std::move(options));
    broken_ = false;
    lostLines_ = 0;
    return std::nullopt;
}

void RunnerLog::fail(const std::string& reason)
{
    broken_ = true;
    if (failed) failed(reason);
}

bool RunnerLog::checkWriter()
{
    if (!writer_ || broken_) return false;
    if (const int error = writer_->error(); error != 0) {
        fail(std::strerror(error));
        return false;
    }
    return true;
}

void RunnerLog::line(std::string_view text)
{
    if (!checkWriter()) return;
    std::string bytes(text);
    bytes += "\r\n";
    if (!writer_->write(bytes)) ++lostLines_;
}

bool RunnerLog::close(std::chrono::milliseconds stall)
{
    if (!writer_) return !broken_;
    bool written = checkWriter() && writer_->flush(stall);
    // Lines lost at the very end: the log ends by saying so.
    if (written && lostLines_ > 0) {
        writer_->write("");
        written = writer_->flush(stall);
    }
    if (!written && checkWriter()) fail("it took nothing for " + std::to_string(stall.count() / 1000) + " s");
    // The writer closes the file once it has written what it still holds, if ever.
    writer_.reset();
    return !broken_;
}

}  // namespace tv82::cli
