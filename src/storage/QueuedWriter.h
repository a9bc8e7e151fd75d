// Bytes written to a file descriptor by a thread of its own, so that whoever queues them
// never waits for the reader or the disk: a pipe nobody reads, a stopped terminal, a
// FIFO whose reader stalls, a disk that hangs. The queue is bounded; what does not fit
// is dropped and counted, and the next write that fits can say where (the lost note).
//
// Destroying the writer never waits either: what is queued is written on by the thread,
// which then closes the descriptor (when it owns it) and ends.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace tv82 {

class QueuedWriter {
public:
    struct Options {
        size_t capacityBytes = 64 * 1024;  // queued and not yet written
        bool syncEachWrite = false;        // each queued piece is flushed to the disk after it
        bool ownsDescriptor = false;       // closed once everything queued is written
        // The text put before the first write that fits after `lost` writes did not.
        // Without it, a write that does not fit is simply refused.
        std::function<std::string(size_t lost)> lostNote;
    };

    QueuedWriter(int fd, Options options);
    ~QueuedWriter();
    QueuedWriter(const QueuedWriter&) = delete;
    QueuedWriter& operator=(const QueuedWriter&) = delete;

    // Queues the bytes as one piece; never waits. False when they were dropped: the queue
    // had no room for them, or a write has failed and nothing more is written. No bytes
    // queue the lost note alone, when one is due.
    bool write(std::string_view bytes);

    // Waits until everything queued is written. Gives up when no byte has been taken for
    // `stall`, or when `giveUp` (asked every few milliseconds) says so. True when all
    // was written.
    bool flush(std::chrono::milliseconds stall, const std::function<bool()>& giveUp = {});
    // The same for several writers at once: a byte taken by any of them is progress.
    static bool FlushAll(std::initializer_list<QueuedWriter*> writers, std::chrono::milliseconds stall,
                         const std::function<bool()>& giveUp = {});

    // The error number of the write (or flush to disk) that failed; 0 while none has.
    int error() const;
    // Writes dropped for want of room so far.
    size_t lostWrites() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace tv82
