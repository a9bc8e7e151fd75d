// The window program as a process (offscreen, against the built libUsbI2cIo.so): a
// signal that would end it ends it promptly and cleanly (status 0, the single-instance
// lock released, the instrument's output off and its link closed), whenever it comes:
// held back by whoever started the program, as soon as the program's own code runs,
// once the instrument is up, and to a second copy that is telling the operator so.
//
// Bound: the program has ended within 10 s of the signal (it takes milliseconds; the
// bound leaves room for a loaded machine, where starting Qt alone may take seconds).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/InstanceGuard.h"
#include "support/TempFolder.h"

extern char** environ;

namespace tv82::test {
namespace {

const std::filesystem::path Program = std::filesystem::path(TV82_PROGRAM_DIR) / "tv82";

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The program with a home, settings and runtime folder of the test's own, and the
// simulated instrument's frame log; `held` signals start out held back.
pid_t StartWindow(const TempFolder& folder, const std::vector<int>& held = {})
{
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string text = *variable;
        if (text.rfind("TV82_", 0) == 0 || text.rfind("XDG_", 0) == 0 || text.rfind("HOME=", 0) == 0 ||
            text.rfind("QT_QPA_PLATFORM=", 0) == 0)
            continue;
        environment.push_back(text);
    }
    const std::string profile = folder.write("sim.profile", "frame_log = " + folder.folder() + "frames.txt\n").string();
    for (const std::string& variable :
         {"HOME=" + folder.path().string(), "XDG_CONFIG_HOME=" + folder.folder() + "config",
          "XDG_RUNTIME_DIR=" + folder.path().string(), std::string("QT_QPA_PLATFORM=offscreen"),
          "TV82_SIM_PROFILE=" + profile})
        environment.push_back(variable);
    std::vector<std::string> arguments{Program.string()};
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);
    const std::string log = folder.folder() + "window.log";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t mask;
    sigemptyset(&mask);
    for (const int signal : held) sigaddset(&mask, signal);
    posix_spawnattr_setsigmask(&attributes, &mask);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Polls the condition until it holds or the time is up.
bool Within(std::chrono::milliseconds limit, const std::function<bool()>& condition)
{
    for (const auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

// A window started for a test, never left running after it.
class Window {
public:
    explicit Window(pid_t pid) : pid_(pid) {}
    ~Window()
    {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    pid_t pid() const { return pid_; }

    // The exit status, or -1 when the process had not ended within the time.
    int awaitExit(std::chrono::milliseconds within = std::chrono::seconds(10))
    {
        int raw = 0;
        if (!Within(within, [&] { return waitpid(pid_, &raw, WNOHANG) == pid_; })) return -1;
        pid_ = -1;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }

private:
    pid_t pid_;
};

// A signal mask of the process's main thread from /proc ("SigBlk", "SigCgt").
uint64_t SignalMask(pid_t pid, const std::string& name)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name + ":", 0) == 0) return std::stoull(line.substr(name.size() + 1), nullptr, 16);
    return 0;
}

bool Has(uint64_t mask, int signal)
{
    return (mask >> (signal - 1) & 1) != 0;
}

// The program's own code has run its first statement: SIGTERM is held back or caught.
bool OwnCodeRunning(pid_t pid)
{
    return Has(SignalMask(pid, "SigBlk"), SIGTERM) || Has(SignalMask(pid, "SigCgt"), SIGTERM);
}

std::vector<std::string> Frames(const TempFolder& folder)
{
    std::vector<std::string> frames;
    std::istringstream text(TempFolder::read(folder.path() / "frames.txt"));
    for (std::string line; std::getline(text, line);) frames.push_back(line);
    return frames;
}

TEST(WindowProcess, ASignalEndsTheWindowPromptlyAndReleasesTheLock)
{
    if (!std::filesystem::exists(Program)) GTEST_SKIP() << "the program is not built";
    struct Moment {
        const char* name;
        std::vector<int> held;
        std::function<bool(pid_t, const TempFolder&)> reached;
    };
    const Moment moments[] = {
        // Sent at once: it waits, held back through the system's loading of the program too.
        {"held back by whoever started it", {SIGTERM}, [](pid_t, const TempFolder&) { return true; }},
        {"as soon as the program's own code runs", {}, [](pid_t pid, const TempFolder&) { return OwnCodeRunning(pid); }},
        {"once the window drives the instrument (2.5 s in)", {},
         [](pid_t, const TempFolder& folder) { return !Frames(folder).empty(); }},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        TempFolder folder;
        Window window(StartWindow(folder, moment.held));
        ASSERT_GT(window.pid(), 0);
        ASSERT_TRUE(Within(std::chrono::seconds(60), [&] { return moment.reached(window.pid(), folder); }));
        InstanceGuard other((folder.path() / "TV82_IC.lock").string());
        // Once it drives the instrument the window holds the lock, and tries it no more.
        if (!Frames(folder).empty()) {
            EXPECT_FALSE(other.acquire());
        }
        ::kill(window.pid(), SIGTERM);
        EXPECT_EQ(window.awaitExit(), 0) << TempFolder::read(folder.path() / "window.log");
        EXPECT_TRUE(other.acquire());
        const std::vector<std::string> frames = Frames(folder);
        if (!frames.empty()) {
            ASSERT_GE(frames.size(), 2u);
            EXPECT_EQ(frames[frames.size() - 2], "01,03,4B,00,04");  // output off
            EXPECT_EQ(frames.back(), "01,03,4C,00,04");               // the link closed
        }
    }
}

// The second copy tells the operator that another copy runs, and waits for the answer:
// a signal ends it as cleanly, and leaves the first copy and its lock alone.
TEST(WindowProcess, ASecondCopyEndsOnASignalWhileItSaysAnotherCopyRuns)
{
    if (!std::filesystem::exists(Program)) GTEST_SKIP() << "the program is not built";
    TempFolder folder;
    Window first(StartWindow(folder));
    ASSERT_GT(first.pid(), 0);
    ASSERT_TRUE(Within(std::chrono::seconds(60), [&] { return !Frames(folder).empty(); }));
    Window second(StartWindow(folder));
    ASSERT_GT(second.pid(), 0);
    ASSERT_TRUE(Within(std::chrono::seconds(60), [&] { return OwnCodeRunning(second.pid()); }));
    std::this_thread::sleep_for(std::chrono::seconds(1));  // its box is up by now, most likely
    ::kill(second.pid(), SIGTERM);
    EXPECT_EQ(second.awaitExit(), 0) << TempFolder::read(folder.path() / "window.log");

    InstanceGuard other((folder.path() / "TV82_IC.lock").string());
    EXPECT_FALSE(other.acquire());  // still the first copy's
    ::kill(first.pid(), SIGTERM);
    EXPECT_EQ(first.awaitExit(), 0) << TempFolder::read(folder.path() / "window.log");
    EXPECT_TRUE(other.acquire());
}

}  // namespace
}  // namespace tv82::test
