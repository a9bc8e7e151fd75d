#include "storage/QueuedWriter.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace tv82 {

namespace {
// How often a flush looks at its `giveUp`.
constexpr std::chrono::milliseconds FlushPoll{20};
}  // namespace

struct QueuedWriter::Shared {
    Shared(int descriptor, Options choices) : fd(descriptor), options(std::move(choices)) {}

    const int fd;
    const Options options;
    std::mutex mutex;
    std::condition_variable wake;     // something to write, or the owner has gone
    std::condition_variable written;  // a piece is written, or writing has failed
    std::deque<std::string> queue;
    size_t queuedBytes = 0;
    bool writing = false;  // a piece is out of the queue and in write()
    bool ownerGone = false;
    int error = 0;
    uint64_t bytesTaken = 0;  // by the descriptor so far: a reader's progress
    size_t lostWrites = 0;
    size_t unnotedLost = 0;  // lost since the last note

    bool idle() const { return queue.empty() && !writing; }
    // Writes the piece; the error number, or 0.
    int writeOut(const std::string& piece);
    void run();
};

int QueuedWriter::Shared::writeOut(const std::string& piece)
{
    std::string_view rest = piece;
    while (!rest.empty()) {
        const ssize_t count = ::write(fd, rest.data(), rest.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            // A descriptor someone else made non-blocking: this thread may wait for it.
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                pollfd ready{fd, POLLOUT, 0};
                ::poll(&ready, 1, -1);
                continue;
            }
            return errno;
        }
        rest.remove_prefix(static_cast<size_t>(count));
        const std::lock_guard lock(mutex);
        bytesTaken += static_cast<uint64_t>(count);
    }
    if (options.syncEachWrite && ::fdatasync(fd) != 0) return errno;
    return 0;
}

void QueuedWriter::Shared::run()
{
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return !queue.empty() || ownerGone; });
        if (queue.empty()) break;
        std::string piece = std::move(queue.front());
        queue.pop_front();
        queuedBytes -= piece.size();
        writing = true;
        lock.unlock();
        const int failure = writeOut(piece);
        lock.lock();
        writing = false;
        if (failure != 0 && error == 0) {
            error = failure;
            queue.clear();
            queuedBytes = 0;
        }
        written.notify_all();
    }
    lock.unlock();
    if (options.ownsDescriptor) ::close(fd);
}

QueuedWriter::QueuedWriter(int fd, Options options) : shared_(std::make_shared<Shared>(fd, std::move(options)))
{
    // The thread keeps the state alive for as long as it may still write.
    try {
        std::thread([shared = shared_] { shared->run(); }).detach();
    } catch (const std::system_error& failure) {
        // No thread to write with: nothing is written, as after a failed write.
        shared_->error = failure.code().value() != 0 ? failure.code().value() : EAGAIN;
        if (shared_->options.ownsDescriptor) ::close(fd);
    }
}

QueuedWriter::~QueuedWriter()
{
    const std::lock_guard lock(shared_->mutex);
    shared_->ownerGone = true;
    shared_->wake.notify_all();
}

bool QueuedWriter::write(std::string_view bytes)
{
    Shared& shared = *shared_;
    const std::lock_guard lock(shared.mutex);
    if (shared.error != 0) return false;
    std::string note;
    if (shared.unnotedLost > 0 && shared.options.lostNote) note = shared.options.lostNote(shared.unnotedLost);
    if (shared.queuedBytes + note.size() + bytes.size() > shared.options.capacityBytes) {
        ++shared.lostWrites;
        ++shared.unnotedLost;
        return false;
    }
    if (!note.empty()) {
        shared.queuedBytes += note.size();
        shared.queue.push_back(std::move(note));
    }
    shared.unnotedLost = 0;
    if (!bytes.empty()) {
        shared.queuedBytes += bytes.size();
        shared.queue.emplace_back(bytes);
    }
    shared.wake.notify_one();
    return true;
}

bool QueuedWriter::flush(std::chrono::milliseconds stall, const std::function<bool()>& giveUp)
{
    return FlushAll({this}, stall, giveUp);
}

bool QueuedWriter::FlushAll(std::initializer_list<QueuedWriter*> writers, std::chrono::milliseconds stall,
                            const std::function<bool()>& giveUp)
{
    // What every writer still has to do, and how far its reader has got.
    struct Progress {
        bool done = true;
        bool failed = false;
        uint64_t taken = 0;
    };
    const auto look = [&writers] {
        Progress all;
        for (QueuedWriter* writer : writers) {
            Shared& shared = *writer->shared_;
            const std::lock_guard lock(shared.mutex);
            all.failed = all.failed || shared.error != 0;
            all.done = all.done && (shared.error != 0 || shared.idle());
            all.taken += shared.bytesTaken;
        }
        return all;
    };
    Progress now = look();
    auto lastProgress = std::chrono::steady_clock::now();
    while (!now.done) {
        if (giveUp && giveUp()) return false;
        // One writer is waited on at a time; each wakes it as soon as it has written.
        Shared& first = *(*writers.begin())->shared_;
        {
            std::unique_lock lock(first.mutex);
            first.written.wait_for(lock, FlushPoll);
        }
        const uint64_t before = now.taken;
        now = look();
        const auto time = std::chrono::steady_clock::now();
        if (now.taken != before)
            lastProgress = time;
        else if (!now.done && time - lastProgress >= stall)
            return false;
    }
    return !now.failed;
}

int QueuedWriter::error() const
{
    const std::lock_guard lock(shared_->mutex);
    return shared_->error;
}

size_t QueuedWriter::lostWrites() const
{
    const std::lock_guard lock(shared_->mutex);
    return shared_->lostWrites;
}

}  // namespace tv82
