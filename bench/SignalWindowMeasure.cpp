// Measures how long after exec a terminating signal still finds its default action: the
// time from the return of posix_spawn (the new program image is in place) until the
// program has taken SIGTERM, seen in /proc/PID/status: caught (SigCgt) by the runner
// ("tv82 run --help"), held back (SigBlk) by the desktop program (no arguments; without
// a display it says so and ends). A signal sent in that window ends the program by its
// default action, without its summary. Each is started many times, min / median / max;
// the /proc file is read as fast as it can be, some tens of microseconds a read.
//   runner: exec to SIGTERM caught   (target at most 5 ms)
// Usage: tv82_measure_signal_window [program [starts]]
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchFigure.h"

extern char** environ;

namespace {

// The SIGTERM bit of a "SigCgt:" or "SigBlk:" line of /proc/PID/status.
bool TakesSigterm(pid_t pid, const std::string& field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ":", 0) == 0)
            return (std::strtoull(line.c_str() + field.size() + 1, nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}

struct Spread {
    double min = 0, median = 0, max = 0;
    int unseen = 0;  // starts that ended before the signal was seen taken
};

// Milliseconds from exec to SIGTERM taken, over `starts` starts.
Spread Measure(const std::string& program, std::vector<std::string> arguments, const std::string& field, int starts)
{
    // No display: the desktop program ends at once after taking its signals.
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
            entry.rfind("QT_QPA_PLATFORM=", 0) != 0)
            environment.push_back(entry);
    }
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Spread spread;
    std::vector<double> times;
    for (int i = 0; i < starts; ++i) {
        pid_t pid = -1;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
            std::fprintf(stderr, "cannot start %s\n", program.c_str());
            std::exit(1);
        }
        const int64_t exec = tv82::bench::WallNs();
        int raw = 0;
        for (;;) {
            if (TakesSigterm(pid, field)) {
                times.push_back(static_cast<double>(tv82::bench::WallNs() - exec) / 1e6);
                break;
            }
            if (waitpid(pid, &raw, WNOHANG) == pid) {
                ++spread.unseen;
                pid = -1;
                break;
            }
        }
        if (pid > 0) waitpid(pid, &raw, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        spread.min = times.front();
        spread.median = times[times.size() / 2];
        spread.max = times.back();
    }
    return spread;
}

void Print(const char* name, const Spread& s)
{
    std::printf("  %-36s min %8.3f  median %8.3f  max %8.3f ms  (%d ended unseen)\n", name, s.min, s.median, s.max,
                s.unseen);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string program = argc > 1 ? argv[1] : "build/bin/tv82";
    const int starts = argc > 2 ? std::max(1, std::atoi(argv[2])) : 40;
    const Spread runner = Measure(program, {"run", "--help"}, "SigCgt", starts);
    const Spread window = Measure(program, {}, "SigBlk", starts);
    std::printf("%s: from exec to SIGTERM taken, %d starts each\n", program.c_str(), starts);
    Print("runner (caught)", runner);
    Print("desktop program (held back)", window);
    tv82::bench::PrintFigure("runner: exec to SIGTERM caught", runner.median, "ms", 5);
    tv82::bench::PrintFigure("desktop program: exec to SIGTERM held", window.median, "ms", 5);
    return 0;
}
