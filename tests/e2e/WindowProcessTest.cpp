// The window program as a process (offscreen, against the built libUsbI2cIo.so): a
// signal that would end it, in its first second or once the instrument is up, ends it
// promptly and leaves no process behind holding the single-instance lock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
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

// The program with a home, settings and runtime folder of the test's own.
pid_t StartWindow(const TempFolder& folder)
{
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string text = *variable;
        if (text.rfind("TV82_", 0) == 0 || text.rfind("XDG_", 0) == 0 || text.rfind("HOME=", 0) == 0 ||
            text.rfind("QT_QPA_PLATFORM=", 0) == 0)
            continue;
        environment.push_back(text);
    }
    for (const std::string& variable :
         {"HOME=" + folder.path().string(), "XDG_CONFIG_HOME=" + folder.folder() + "config",
          "XDG_RUNTIME_DIR=" + folder.path().string(), std::string("QT_QPA_PLATFORM=offscreen")})
        environment.push_back(variable);
    std::vector<std::string> arguments{Program.string()};
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);
    const std::string log = folder.folder() + "window.log";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The exit status, or -1 when the process had not ended within the time.
int AwaitExit(pid_t pid, std::chrono::milliseconds within)
{
    const auto deadline = std::chrono::steady_clock::now() + within;
    int raw = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &raw, WNOHANG) == pid) return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    waitpid(pid, &raw, 0);
    return -1;
}

TEST(WindowProcess, ASignalEndsTheWindowPromptlyAndReleasesTheLock)
{
    if (!std::filesystem::exists(Program)) GTEST_SKIP() << "the program is not built";
    // Before the start sequence, and once it has found the instrument (it starts 2.5 s in).
    for (const int afterMs : {500, 4000}) {
        SCOPED_TRACE(afterMs);
        TempFolder folder;
        const pid_t pid = StartWindow(folder);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
        InstanceGuard other((folder.path() / "TV82_IC.lock").string());
        EXPECT_FALSE(other.acquire());  // the window holds it while it runs
        ::kill(pid, SIGTERM);
        EXPECT_EQ(AwaitExit(pid, std::chrono::milliseconds(2000)), 0) << TempFolder::read(folder.path() / "window.log");
        EXPECT_TRUE(other.acquire());
    }
}

}  // namespace
}  // namespace tv82::test
