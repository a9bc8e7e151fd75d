// The resident memory of the program as installed and started: the runner a few seconds
// into the demo setup's run on the simulated instrument (no --graph, no --report: the
// window library stays unloaded), and the desktop program sitting idle after its start
// sequence (on the display bench.sh gives it). Each in a folder of its own (home,
// settings, results), started afresh several times; min / median / max. Memory does not
// follow the machine's load, so there is no loaded run.
//   runner resident        (target at most 15 MB)
//   window idle resident   (target at most 40 MB)
// Usage: tv82_measure_program_memory [program [starts]]
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchFigure.h"

extern char** environ;

namespace {

struct Spread {
    double min = 0, median = 0, max = 0;
};

Spread SpreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

// Megabytes (10^6 bytes) resident, from /proc/PID/status.
double ResidentMb(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) * 1024 / 1e6;
    return 0;
}

// Starts the program in a fresh folder, waits, reads its memory, ends it with SIGTERM.
double MeasureOnce(const std::string& program, std::vector<std::string> arguments, std::chrono::seconds wait)
{
    char pattern[] = "/tmp/tv82-memory.XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern);
    std::filesystem::create_directories(folder / "results");
    std::filesystem::create_directories(folder / "data");
    std::filesystem::create_directories(folder / "run");
    std::filesystem::permissions(folder / "run", std::filesystem::perms::owner_all);
    const std::string settings = (folder / "TV82.INI").string();
    std::ofstream(settings) << "[Data]\r\nresultspath=" << (folder / "results").string() << "/\r\nuserdatapath="
                            << (folder / "data").string() << "/\r\n";
    for (std::string& argument : arguments)
        if (argument == "SETTINGS") argument = settings;

    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        if (entry.rfind("TV82_", 0) != 0 && entry.rfind("HOME=", 0) != 0 && entry.rfind("XDG_", 0) != 0)
            environment.push_back(entry);
    }
    environment.push_back("HOME=" + folder.string());
    environment.push_back("XDG_CONFIG_HOME=" + (folder / "config").string());
    environment.push_back("XDG_RUNTIME_DIR=" + (folder / "run").string());
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) {
        std::fprintf(stderr, "cannot start %s\n", program.c_str());
        std::exit(1);
    }
    std::this_thread::sleep_for(wait);
    const double resident = ResidentMb(pid);
    ::kill(pid, SIGTERM);
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    std::filesystem::remove_all(folder);
    if (resident == 0) {
        std::fprintf(stderr, "%s ended before its memory was read\n", program.c_str());
        std::exit(1);
    }
    return resident;
}

Spread Measure(const std::string& program, const std::vector<std::string>& arguments, std::chrono::seconds wait,
               int starts)
{
    std::vector<double> values;
    for (int i = 0; i < starts; ++i) values.push_back(MeasureOnce(program, arguments, wait));
    return SpreadOf(values);
}

void Print(const char* name, const Spread& s)
{
    std::printf("  %-30s min %6.1f  median %6.1f  max %6.1f MB\n", name, s.min, s.median, s.max);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string program = argc > 1 ? argv[1] : "build/bin/tv82";
    const int starts = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const Spread runner =
        Measure(program, {"run", "--setup", "scripts/demo/demo.STP", "--settings", "SETTINGS"}, std::chrono::seconds(5),
                starts);
    std::printf("%s: resident memory, %d starts each\n", program.c_str(), starts);
    Print("runner, 5 s into the demo run", runner);
    tv82::bench::PrintFigure("runner resident memory", runner.median, "MB", 15);
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        std::printf("  (no display: the window is not measured)\n");
        return 0;
    }
    const Spread window = Measure(program, {}, std::chrono::seconds(8), starts);
    Print("window, idle 8 s after start", window);
    tv82::bench::PrintFigure("window idle resident memory", window.median, "MB", 40);
    return 0;
}
