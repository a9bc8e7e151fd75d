// The traffic log of a headless run (--log): each line is written as it comes and
// every write is checked, so a log that cannot be written (a full disk) is reported
// when it happens, not at the end.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tv82::cli {

class RunnerLog {
public:
    RunnerLog() = default;
    RunnerLog(const RunnerLog&) = delete;
    RunnerLog& operator=(const RunnerLog&) = delete;
    ~RunnerLog();

    // Creates the file, or empties it; the system's reason when it cannot. A FIFO
    // nobody reads is refused rather than waited on.
    std::optional<std::string> open(const std::string& path);
    bool isOpen() const { return fd_ >= 0; }

    // The line and CR LF. The first write that fails calls `failed` with the reason;
    // nothing more is written after it.
    void line(std::string_view text);

    // Closes the file; false when a write or the close failed (`failed` has been told).
    bool close();

    std::function<void(const std::string& reason)> failed;

private:
    void fail(int errorNumber);

    int fd_ = -1;
    bool broken_ = false;
};

}  // namespace tv82::cli
