// "tv82 set-engineering-password" as a process, with no display: the two entries come
// through a pipe or a terminal, and only the salted hash lands in the settings file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "service/EngineeringPasswordSetting.h"
#include "support/TempFolder.h"

extern char** environ;

namespace tv82::test {
namespace {

const std::filesystem::path Program = std::filesystem::path(TV82_PROGRAM_DIR) / "tv82";

// The program's exit status, with standard input read from the file.
int RunWithInputFrom(const TempFolder& folder, const std::string& inputFile,
                     const std::filesystem::path& settings)
{
    const std::string outFile = (folder.path() / "out.txt").string();
    std::vector<std::string> arguments{Program.string(), "set-engineering-password", "--settings",
                                       settings.string()};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inputFile.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, outFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunWithInput(const TempFolder& folder, const std::string& input, const std::filesystem::path& settings)
{
    return RunWithInputFrom(folder, folder.write("input.txt", input).string(), settings);
}

TEST(PasswordCommandProcess, StoresTheHashOfTheNewPasswordAndRefusesEntriesThatDiffer)
{
    TempFolder folder;
    const std::filesystem::path settings = folder.write("TV82.INI", "[Data]\r\nstartfreq=12\r\n");

    EXPECT_EQ(RunWithInput(folder, "Bench 7\nBench 8\n", settings), 1);
    EXPECT_EQ(TempFolder::read(settings), "[Data]\r\nstartfreq=12\r\n");

    EXPECT_EQ(RunWithInput(folder, "Bench 7\nBench 7\n", settings), 0);
    const std::string text = TempFolder::read(settings);
    EXPECT_EQ(
        text.rfind("[Data]\r\nstartfreq=12\r\n[Service]\r\nengineeringpassword=pbkdf2-sha256$600000$", 0),
        0u);
    EXPECT_EQ(text.find("ENCH 7"), std::string::npos);
    const StoredPassword stored = ReadEngineeringPassword(settings);
    ASSERT_TRUE(stored.hash);
    EXPECT_TRUE(EngineeringPasswordMatches("bench 7", *stored.hash));
}

// An endless entry is refused once it is longer than any password, not read on until
// memory runs out.
TEST(PasswordCommandProcess, AnEntryWithoutEndIsRefused)
{
    TempFolder folder;
    const std::filesystem::path settings = folder.write("TV82.INI", "[Data]\r\n");
    EXPECT_EQ(RunWithInputFrom(folder, "/dev/zero", settings), 1);
    EXPECT_EQ(
        TempFolder::read(folder.path() / "out.txt"),
        "The password may be at most 1024 characters long. The engineering password was not changed.\n");
    EXPECT_EQ(TempFolder::read(settings), "[Data]\r\n");
}

// The echo of a terminal, as the program leaves it: polled, since the program changes
// it on its own time.
bool EchoBecomes(int terminal, bool on)
{
    for (int tries = 0; tries < 200; ++tries) {
        termios now{};
        if (::tcgetattr(terminal, &now) == 0 && ((now.c_lflag & ECHO) != 0) == on) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
}

// Ctrl-Z gives the shell its terminal back with the echo on; "fg" turns it off again
// before the password is typed on.
TEST(PasswordCommandProcess, TheEchoIsOffAgainWhenTheStoppedProgramGoesOn)
{
    TempFolder folder;
    const std::filesystem::path settings = folder.write("TV82.INI", "[Data]\r\n");
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string slavePath = ::ptsname(master);
    const int slave = ::open(slavePath.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);

    const std::string outFile = (folder.path() / "out.txt").string();
    std::vector<std::string> arguments{Program.string(), "set-engineering-password", "--settings",
                                       settings.string()};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, slave, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, outFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // A process group of its own, so that a stop signal stops it wherever the test runs.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ASSERT_EQ(spawned, 0);

    EXPECT_TRUE(EchoBecomes(slave, false));
    ::kill(pid, SIGTSTP);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, WUNTRACED), pid);
    EXPECT_TRUE(WIFSTOPPED(status));
    EXPECT_TRUE(EchoBecomes(slave, true));
    ::kill(pid, SIGCONT);
    EXPECT_TRUE(EchoBecomes(slave, false));

    const std::string entries = "Bench 9\nBench 9\n";
    ASSERT_EQ(::write(master, entries.data(), entries.size()), static_cast<ssize_t>(entries.size()));
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << TempFolder::read(outFile);
    EXPECT_TRUE(EchoBecomes(slave, true));
    ::close(slave);
    ::close(master);
    const StoredPassword stored = ReadEngineeringPassword(settings);
    ASSERT_TRUE(stored.hash);
    EXPECT_TRUE(EngineeringPasswordMatches("bench 9", *stored.hash));
}

}  // namespace
}  // namespace tv82::test
