// The traffic log on a FIFO whose reader stops reading and comes back only as the run
// ends: the run is never held up, the lines the log has no room for are left out, and
// the log keeps the traffic in order and says where lines are missing.
#include "cli/RunnerLog.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/TempFolder.h"

namespace tv82::test {
namespace {

using namespace std::chrono_literals;

TEST(RunnerLog, AReaderWhoStallsLosesLinesInOrderAndTheLogSaysWhere)
{
    TempFolder folder;
    const std::string fifo = (folder.path() / "log.fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ::fcntl(reader, F_SETPIPE_SZ, 4096);

    cli::RunnerLog log(64 * 1024);
    std::string failure;
    log.failed = [&failure](const std::string& reason) { failure = reason; };
    ASSERT_FALSE(log.open(fifo));
    // Nobody reads: the lines go on until the queue is full, then some are lost.
    int line = 0;
    for (; log.lostLines() == 0; ++line) log.line("Tx " + std::to_string(line));
    const int firstLost = line - 1;
    for (int more = 0; more < 9; ++more, ++line) log.line("Tx " + std::to_string(line));
    ASSERT_EQ(log.lostLines(), 10u);

    // The reader is back as the log closes.
    std::string read;
    std::thread drain([&] {
        ::fcntl(reader, F_SETFL, 0);
        char buffer[65536];
        for (ssize_t count; (count = ::read(reader, buffer, sizeof buffer)) > 0;)
            read.append(buffer, static_cast<size_t>(count));
    });
    EXPECT_TRUE(log.close(30s));
    drain.join();
    ::close(reader);
    EXPECT_EQ(failure, "");

    std::string expected;
    for (int kept = 0; kept < firstLost; ++kept) expected += "Tx " + std::to_string(kept) + "\r\n";
    expected += cli::LostLogLinesNote(10) + "\r\n";
    EXPECT_EQ(read.size(), expected.size());
    EXPECT_TRUE(read == expected) << read.substr(read.size() > 200 ? read.size() - 200 : 0);
}

}  // namespace
}  // namespace tv82::test
