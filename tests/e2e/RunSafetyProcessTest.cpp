// "tv82 run" as a process whose readers stop reading: standard output and error a pipe
// nobody reads (as "| less" leaves it), the traffic log a FIFO whose reader never reads,
// the terminal stopped with Ctrl-S; Ctrl-Z on the terminal; and a signal before the run.
// Whatever the reader does, the run goes on or ends as a signal says, the RF output is
// switched off, and the program ends. The simulated instrument's own frame log shows what
// the instrument was sent, since the program's log may be the very file nobody reads.
//
// Bounds: the output is off within 10 s of the signal (it takes milliseconds), and the
// program has ended within 60 s of the signal or of its run's end (it waits 5 s for a
// reader who takes nothing).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/SetupFileWriter.h"
#include "support/TempFolder.h"

extern char** environ;

namespace tv82::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::filesystem::path Program = std::filesystem::path(TV82_PROGRAM_DIR) / "tv82";

constexpr const char* OutputOn = "01,03,4B,80,04";
constexpr const char* OutputOff = "01,03,4B,00,04";
constexpr const char* LinkClose = "01,03,4C,00,04";
constexpr auto OutputOffBound = 10s;
constexpr auto EndBound = 60s;

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Polls the condition until it holds or the time is up.
bool Within(std::chrono::seconds limit, const std::function<bool()>& condition)
{
    for (const auto end = Clock::now() + limit; Clock::now() < end;) {
        if (condition()) return true;
        std::this_thread::sleep_for(50ms);
    }
    return condition();
}

// Both ends of a pipe as small as the system allows, filled to the brim: whoever
// writes to it waits until someone reads, and nobody does.
struct FullPipe {
    void fill()
    {
        ::fcntl(writeEnd, F_SETPIPE_SZ, 4096);
        ::fcntl(writeEnd, F_SETFL, O_NONBLOCK);
        const std::string block(512, 'x');
        while (::write(writeEnd, block.data(), block.size()) > 0) {
        }
        ::fcntl(writeEnd, F_SETFL, 0);
    }
    ~FullPipe()
    {
        for (int fd : {readEnd, writeEnd})
            if (fd >= 0) ::close(fd);
    }
    int readEnd = -1;
    int writeEnd = -1;
};

class RunSafetyProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(Program)) GTEST_SKIP() << "the program is not built";
        folder.write("results/.keep", "");
        folder.write("data/.keep", "");
        settings = folder
                       .write("TV82.INI", "[Data]\r\nresultspath=" + folder.folder() +
                                              "results/\r\nuserdatapath=" + folder.folder() + "data/\r\n")
                       .string();
        SetupSpec threePoints;
        threePoints.finish = "12";
        setup = WriteSetupFile(folder.path(), "three.STP", threePoints);
        // Drive values near what the simulated amplifier needs for 10 V.
        preScan = WritePreScanFile(folder.path(), "three.PSC", threePoints, {{10.0f, 941}, {11.0f, 943}, {12.0f, 945}});
        frameLog = folder.folder() + "frames.txt";
        profile = folder.write("sim.profile", "frame_log = " + frameLog + "\n").string();
    }

    void TearDown() override { Kill(); }

    // A program a case left running is not left to hold the instrument for the next.
    void Kill()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

    std::vector<std::string> Arguments(const std::vector<std::string>& more) const
    {
        std::vector<std::string> arguments{Program.string(), "run", "--setup", setup, "--prescan-file", preScan,
                                           "--settings", settings};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }

    std::vector<std::string> Environment() const
    {
        std::vector<std::string> environment;
        for (char** variable = environ; *variable; ++variable)
            if (std::strncmp(*variable, "TV82_", 5) != 0 && std::strncmp(*variable, "XDG_RUNTIME_DIR=", 16) != 0)
                environment.emplace_back(*variable);
        environment.push_back("TV82_SIM_PROFILE=" + profile);
        environment.push_back("XDG_RUNTIME_DIR=" + folder.path().string());
        return environment;
    }

    // The program with standard output and error on `output` (or on files), its input nowhere.
    void Spawn(std::vector<std::string> arguments, int output = -1)
    {
        Kill();
        std::vector<std::string> environment = Environment();
        std::vector<char*> argv = Pointers(arguments);
        std::vector<char*> envp = Pointers(environment);
        const std::string out = folder.folder() + "stdout.txt";
        const std::string err = folder.folder() + "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (output >= 0) {
            posix_spawn_file_actions_adddup2(&actions, output, 1);
            posix_spawn_file_actions_adddup2(&actions, output, 2);
        } else {
            posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        }
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_GT(pid_, 0);
    }

    // The program (or the shell running it) on a new terminal; `master` is the terminal's other end.
    void SpawnOnTerminal(std::vector<std::string> arguments)
    {
        Kill();
        std::vector<std::string> environment = Environment();
        std::vector<char*> argv = Pointers(arguments);
        std::vector<char*> envp = Pointers(environment);
        pid_ = ::forkpty(&master, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ASSERT_GT(pid_, 0);
    }

    // Every write the instrument took so far, one frame each.
    std::vector<std::string> Frames() const
    {
        std::vector<std::string> frames;
        const std::string text = TempFolder::read(frameLog);
        for (size_t start = 0; start < text.size();) {
            const size_t end = text.find('\n', start);
            if (end == std::string::npos) break;
            frames.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return frames;
    }

    bool Sent(const char* frame, size_t from = 0) const
    {
        const std::vector<std::string> frames = Frames();
        for (size_t i = from; i < frames.size(); ++i)
            if (frames[i] == frame) return true;
        return false;
    }

    // The exit status once the program has ended within the bound; nothing if it has not.
    std::optional<int> Ended(std::chrono::seconds limit = EndBound)
    {
        int raw = 0;
        const bool ended = Within(limit, [&] { return ::waitpid(pid_, &raw, WNOHANG) == pid_; });
        if (!ended) return std::nullopt;
        pid_ = -1;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }

    // The run is under way with its output on; the program has had time to write (and,
    // were it to wait on its reader, to be stuck there) before it gets the signal. Then
    // the output goes off within the bound.
    void SignalWithTheOutputOn(int number)
    {
        ASSERT_TRUE(Within(EndBound, [&] { return Sent(OutputOn); })) << "the run did not start";
        std::this_thread::sleep_for(2s);
        const size_t before = Frames().size();
        ASSERT_FALSE(Sent(OutputOff, before - 1)) << "the run had ended already";
        ::kill(pid_, number);
        EXPECT_TRUE(Within(OutputOffBound, [&] { return Sent(OutputOff, before); }))
            << "the output was not switched off after the signal";
    }

    void Signal(int number) const { ::kill(pid_, number); }

    // The last frames the instrument took: output off, then the link closed.
    void ExpectLeftSafe() const
    {
        const std::vector<std::string> frames = Frames();
        ASSERT_GE(frames.size(), 2u);
        EXPECT_EQ(frames[frames.size() - 2], OutputOff);
        EXPECT_EQ(frames.back(), LinkClose);
    }

    TempFolder folder;
    std::string settings;
    std::string setup;
    std::string preScan;
    std::string frameLog;
    std::string profile;
    int master = -1;

private:
    pid_t pid_ = -1;
};

// "tv82 run ... 2>&1 | less" with less waiting for a key.
TEST_F(RunSafetyProcess, StandardOutputAndErrorAPipeNobodyReadsNeverHoldTheRun)
{
    for (const bool signalled : {false, true}) {
        SCOPED_TRACE(signalled ? "SIGTERM" : "to its end");
        std::filesystem::remove(frameLog);
        FullPipe pipe;
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        pipe.readEnd = fds[0];
        pipe.writeEnd = fds[1];
        pipe.fill();
        Spawn(Arguments({"--json", folder.folder() + "run.json"}), pipe.writeEnd);
        if (signalled) SignalWithTheOutputOn(SIGTERM);
        EXPECT_EQ(Ended(), signalled ? 1 : 0);
        ExpectLeftSafe();
        EXPECT_NE(TempFolder::read(folder.folder() + "run.json").find(R"("exitStatus": )" +
                                                                      std::to_string(signalled ? 1 : 0)),
                  std::string::npos);
    }
}

// "--log f" with f a FIFO whose reader has it open and never reads.
TEST_F(RunSafetyProcess, ALogFifoWhoseReaderNeverReadsNeverHoldsTheRun)
{
    const std::string fifo = folder.folder() + "log.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const bool signalled : {false, true}) {
        SCOPED_TRACE(signalled ? "SIGTERM" : "to its end");
        std::filesystem::remove(frameLog);
        FullPipe reader;
        reader.readEnd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        reader.writeEnd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(reader.readEnd, 0);
        ASSERT_GE(reader.writeEnd, 0);
        reader.fill();
        Spawn(Arguments({"--log", fifo}));
        if (signalled) SignalWithTheOutputOn(SIGTERM);
        // A log that never took its lines is a file that could not be written: status 2.
        EXPECT_EQ(Ended(), 2);
        ExpectLeftSafe();
        EXPECT_NE(TempFolder::read(folder.folder() + "stderr.txt")
                      .find("tv82 run: Cannot write file \"" + fifo + "\": it took nothing for 5 s"),
                  std::string::npos);
    }
}

// The runner on a terminal whose output the user stopped with Ctrl-S (and never resumed).
TEST_F(RunSafetyProcess, ATerminalStoppedWithCtrlSNeverHoldsTheRun)
{
    for (const bool signalled : {false, true}) {
        SCOPED_TRACE(signalled ? "SIGTERM" : "to its end");
        std::filesystem::remove(frameLog);
        SpawnOnTerminal(Arguments({}));
        ASSERT_EQ(::write(master, "\x13", 1), 1);  // Ctrl-S, before the program writes anything
        if (signalled) SignalWithTheOutputOn(SIGTERM);
        EXPECT_EQ(Ended(), signalled ? 1 : 0);
        ExpectLeftSafe();
        ::close(master);
        master = -1;
    }
}

// Ctrl-Z in a shell with job control: the run ends as STOP would have it, and the shell
// sees the program end (status 1), not stop with its output on.
TEST_F(RunSafetyProcess, CtrlZEndsTheRunInsteadOfStoppingIt)
{
    std::vector<std::string> command{"/bin/sh", "-c", "set -m; \"$@\"; echo \"tv82 exited $?\"", "sh"};
    const std::vector<std::string> program = Arguments({});
    command.insert(command.end(), program.begin(), program.end());
    SpawnOnTerminal(command);

    std::string shown;
    const auto readTerminal = [&] {
        pollfd terminal{master, POLLIN, 0};
        char buffer[4096];
        while (::poll(&terminal, 1, 0) == 1 && (terminal.revents & POLLIN) != 0) {
            const ssize_t count = ::read(master, buffer, sizeof buffer);
            if (count <= 0) break;
            shown.append(buffer, static_cast<size_t>(count));
        }
    };
    ASSERT_TRUE(Within(EndBound, [&] {
        readTerminal();
        return Sent(OutputOn);
    })) << "the run did not start";
    const size_t before = Frames().size();
    ASSERT_EQ(::write(master, "\x1a", 1), 1);  // Ctrl-Z
    EXPECT_TRUE(Within(OutputOffBound, [&] {
        readTerminal();
        return Sent(OutputOff, before);
    })) << "the output was not switched off after Ctrl-Z";
    EXPECT_TRUE(Within(EndBound, [&] {
        readTerminal();
        return shown.find("tv82 exited") != std::string::npos && shown.find('\n', shown.find("tv82 exited")) !=
                                                                      std::string::npos;
    })) << shown;
    EXPECT_NE(shown.find("tv82 exited 1\r\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("tv82 run: Ctrl-Z ends the run"), std::string::npos) << shown;
    EXPECT_NE(shown.find("message: The Run has been Stopped by User."), std::string::npos) << shown;
    ExpectLeftSafe();
}

// A signal while the program reaches the instrument, before any run: no run starts, and
// the program says why and writes its summary.
TEST_F(RunSafetyProcess, ASignalBeforeTheRunEndsTheRunnerWithItsSummary)
{
    const std::string json = folder.folder() + "run.json";
    Spawn(Arguments({"--json", json}));
    ASSERT_TRUE(Within(EndBound, [&] { return !Frames().empty(); })) << "the instrument was not reached";
    Signal(SIGTERM);
    EXPECT_EQ(Ended(), 1);
    EXPECT_FALSE(Sent(OutputOn));
    EXPECT_NE(TempFolder::read(folder.folder() + "stderr.txt").find("tv82 run: stopped before the test started\n"),
              std::string::npos);
    const std::string summary = TempFolder::read(json);
    EXPECT_NE(summary.find(R"("endReason": null)"), std::string::npos) << summary;
    EXPECT_NE(summary.find(R"("exitStatus": 1)"), std::string::npos) << summary;
}

}  // namespace
}  // namespace tv82::test
