// The traffic log of a headless run (--log). Lines reach the file through a queue and a
// thread of their own, so that a reader who stops reading (a FIFO) or a disk that hangs
// never holds up the run; lines the queue has no room for are left out, and the log says
// where and how many. Every write is checked: a log that cannot be written (a full disk)
// is reported as soon as the run learns of it, not at the end.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "storage/QueuedWriter.h"

namespace tv82::cli {

class RunnerLog {
public:
    // Some minutes of traffic: a reader that is only slow catches up without a gap.
    static constexpr size_t DefaultQueueBytes = 4 * 1024 * 1024;

    explicit RunnerLog(size_t queueBytes = DefaultQueueBytes) : queueBytes_(queueBytes) {}
    RunnerLog(const RunnerLog&) = delete;
    RunnerLog& operator=(const RunnerLog&) = delete;

    // Creates the file, or empties it; the system's reason when it cannot. A FIFO
    // nobody reads is refused rather than waited on.
    std::optional<std::string> open(const std::string& path);
    bool isOpen() const { return writer_ != nullptr; }

    // The line and CR LF. The first failed write calls `failed` with the reason;
    // nothing more is written after it.
    void line(std::string_view text);

    // Waits for what is queued to be written (giving up once nothing has been taken for
    // `stall`), and closes the file; false when a write failed or the wait was given up
    // (`failed` has been told).
    bool close(std::chrono::milliseconds stall);

    // Lines left out because the queue was full.
    size_t lostLines() const { return lostLines_; }

    std::function<void(const std::string& reason)> failed;

private:
    bool checkWriter();
    void fail(const std::string& reason);

    size_t queueBytes_;
    std::unique_ptr<QueuedWriter> writer_;
    bool broken_ = false;
    size_t lostLines_ = 0;
};

// The line the log holds where `lost` lines are missing.
std::string LostLogLinesNote(size_t lost);

}  // namespace tv82::cli
