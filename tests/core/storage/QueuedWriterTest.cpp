// The queued writer against real pipes: a reader who stops reading never holds up the
// one who writes, what did not fit is counted and noted where it was lost, a failed
// write is kept, and the writer's end waits for nothing.
#include "storage/QueuedWriter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

namespace tv82 {
namespace {

using namespace std::chrono_literals;

// A pipe as small as the system allows, filled to the brim: every write to it waits
// (or, left non-blocking, fails for now) until the test reads.
struct FullPipe {
    explicit FullPipe(bool nonBlocking = false)
    {
        EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        ::fcntl(fds[1], F_SETPIPE_SZ, 4096);
        ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
        const std::string block(512, 'x');
        while (::write(fds[1], block.data(), block.size()) > 0) filler += block.size();
        if (!nonBlocking) ::fcntl(fds[1], F_SETFL, 0);
    }
    ~FullPipe()
    {
        for (int fd : fds)
            if (fd >= 0) ::close(fd);
    }
    // Everything in the pipe now, without waiting.
    std::string readAll() const
    {
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
        std::string text;
        char buffer[4096];
        for (ssize_t count; (count = ::read(fds[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<size_t>(count));
        return text;
    }
    int fds[2] = {-1, -1};
    size_t filler = 0;
};

// The writer on a full pipe whose reader comes back after a while.
void StallAndComeBack(bool nonBlocking)
{
    FullPipe pipe(nonBlocking);
    QueuedWriter::Options options;
    options.capacityBytes = 100;
    options.lostNote = [](size_t lost) { return "[lost " + std::to_string(lost) + "]\n"; };
    QueuedWriter writer(pipe.fds[1], options);

    // None of these waits: some fit the queue (and one may be in the writer's hands),
    // the rest are lost.
    std::vector<std::string> kept;
    for (int i = 0; i < 20; ++i) {
        const std::string piece = "piece " + std::to_string(100 + i) + "\n";
        if (writer.write(piece)) kept.push_back(piece);
    }
    ASSERT_GE(kept.size(), 9u);
    ASSERT_LT(kept.size(), 20u);
    EXPECT_EQ(writer.lostWrites(), 20 - kept.size());
    EXPECT_FALSE(writer.flush(100ms));
    EXPECT_FALSE(writer.flush(1h, [] { return true; }));

    // The reader is back.
    std::string read = pipe.readAll();
    ASSERT_TRUE(writer.flush(30s));
    ASSERT_TRUE(writer.write("last\n"));
    ASSERT_TRUE(writer.flush(30s));
    read += pipe.readAll();

    std::string expected(pipe.filler, 'x');
    for (const std::string& piece : kept) expected += piece;
    expected += "[lost " + std::to_string(20 - kept.size()) + "]\nlast\n";
    EXPECT_EQ(read, expected);
    EXPECT_EQ(writer.error(), 0);
}

TEST(QueuedWriter, AStalledReaderLosesWhatDoesNotFitAndIsToldWhereOnceItIsBack)
{
    // Whoever gave the descriptor may have made it non-blocking: that is no failure.
    for (const bool nonBlocking : {false, true}) {
        SCOPED_TRACE(nonBlocking ? "non-blocking" : "blocking");
        StallAndComeBack(nonBlocking);
    }
}

TEST(QueuedWriter, AFailedWriteIsKeptAndNothingMoreIsWritten)
{
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    QueuedWriter::Options options;
    options.ownsDescriptor = true;
    QueuedWriter writer(full, options);
    EXPECT_TRUE(writer.write("line\n"));
    EXPECT_FALSE(writer.flush(30s));
    EXPECT_EQ(writer.error(), ENOSPC);
    EXPECT_FALSE(writer.write("more\n"));
}

TEST(QueuedWriter, ItsEndWaitsForNothingAndItsThreadFinishesTheWritingAndCloses)
{
    FullPipe pipe;
    {
        QueuedWriter::Options options;
        options.ownsDescriptor = true;
        QueuedWriter writer(pipe.fds[1], options);
        ASSERT_TRUE(writer.write("still to come\n"));
    }
    pipe.fds[1] = -1;  // the writer's thread closes it
    // Read until the end of the pipe: it comes only once the thread has closed its end.
    ::fcntl(pipe.fds[0], F_SETFL, 0);
    std::string read;
    char buffer[4096];
    for (ssize_t count; (count = ::read(pipe.fds[0], buffer, sizeof buffer)) > 0;)
        read.append(buffer, static_cast<size_t>(count));
    EXPECT_EQ(read, std::string(pipe.filler, 'x') + "still to come\n");
}

}  // namespace
}  // namespace tv82
