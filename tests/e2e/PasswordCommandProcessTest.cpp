// "tv82 set-engineering-password" as a process, with no display: the two entries come
// through a pipe, and only the salted hash lands in the settings file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "service/EngineeringPasswordSetting.h"
#include "support/TempFolder.h"

extern char** environ;

namespace tv82::test {
namespace {

const std::filesystem::path Program = std::filesystem::path(TV82_PROGRAM_DIR) / "tv82";

// The program's exit status, with standard input read from `input`.
int RunWithInput(const TempFolder& folder, const std::string& input, const std::filesystem::path& settings)
{
    const std::string inputFile = folder.write("input.txt", input).string();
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

}  // namespace
}  // namespace tv82::test
