// Start-up of the desktop program to its main window on screen, and its memory once it
// sits idle after the start sequence. Each round starts the program afresh as a child
// process (the real program start: loading, splash, adapter library, windows) on the
// simulated instrument, with a home, settings and runtime folder of its own, and the
// child says when the main window was exposed and painted. Target: below 250 ms
// (median of the warm rounds; the 2.5 s start timer comes after and is not counted).
// Idle memory: resident and private memory after the first start sequence; target
// below 100 MiB resident.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchFigure.h"
#include "app/MainScreen.h"
#include "app/ui/GuiProgram.h"

extern char** environ;

namespace {

constexpr int Rounds = 11;  // the first, cold, is left out
// The child reports its start and ends; or, with the idle argument, stays on until the
// start sequence is over and reports its memory.
constexpr const char* ChildArgument = "--startup-child";
constexpr const char* IdleChildArgument = "--idle-child";

// Kibibytes of a "Name:   1234 kB" line of a /proc file, summed over the given names.
long ProcKib(const char* file, const std::vector<std::string>& names)
{
    std::ifstream in(file);
    long total = 0;
    for (std::string line; std::getline(in, line);)
        for (const std::string& name : names)
            if (line.rfind(name + ":", 0) == 0)
                total += std::strtol(line.c_str() + name.size() + 1, nullptr, 10);
    return total;
}

// In the child: watches for the main window's first expose, then for the end of the
// first start sequence (the splash closes), and reports both.
class StartWatcher final : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (!shown_ && event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(object);
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (window && qobject_cast<QMainWindow*>(widget) && widget->windowHandle() == window &&
                    window->isExposed()) {
                    shown_ = true;
                    // After this event: the expose paints and flushes the window first.
                    QTimer::singleShot(0, this, [this] { Shown(); });
                }
        }
        return false;
    }

private:
    void Shown()
    {
        std::printf("SHOWN %lld\n", static_cast<long long>(tv82::bench::WallNs()));
        std::fflush(stdout);
        if (!QCoreApplication::arguments().contains(QLatin1String(IdleChildArgument))) std::_Exit(0);
        auto* poll = new QTimer(this);
        QObject::connect(poll, &QTimer::timeout, this, [this] { AwaitIdle(); });
        poll->start(100);
    }

    static bool SplashShown()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String(tv82::screen::Splash) && widget->isVisible())
                return true;
        return false;
    }

    // The first start sequence closes the splash; a second later the program is idle.
    void AwaitIdle()
    {
        if (SplashShown()) {
            if (++polls_ > 300) std::_Exit(3);  // no start sequence within 30 s
            return;
        }
        const int64_t now = tv82::bench::WallNs();
        if (idleSinceNs_ == 0) idleSinceNs_ = now;
        if (now - idleSinceNs_ < 1'000'000'000) return;
        std::printf("MEMORY %ld %ld\n", ProcKib("/proc/self/status", {"VmRSS"}),
                    ProcKib("/proc/self/smaps_rollup", {"Private_Clean", "Private_Dirty"}));
        std::fflush(stdout);
        std::_Exit(0);
    }

    bool shown_ = false;
    int64_t idleSinceNs_ = 0;
    int polls_ = 0;
};

void WatchStart()
{
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.contains(QLatin1String(ChildArgument)) ||
        arguments.contains(QLatin1String(IdleChildArgument)))
        QCoreApplication::instance()->installEventFilter(new StartWatcher);
}
Q_COREAPP_STARTUP_FUNCTION(WatchStart)

struct Round {
    double startupMs = -1;
    long rssKib = 0;
    long privateKib = 0;
};

// The program started in a fresh home: settings that need no question at the first
// start, and nothing of the user's touched.
Round RunChild(const char* self, const std::filesystem::path& home, const char* childArgument)
{
    std::filesystem::remove_all(home);
    const std::filesystem::path config = home / "config" / "Corvane Divirozoduv Ltd" / "TALV-8-2";
    std::filesystem::create_directories(config);
    std::filesystem::create_directories(home / "run");
    ::chmod((home / "run").c_str(), 0700);
    std::ofstream(config / "TV82.INI") << "[Data]\r\nsinglelevel=5\r\n";

    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable)
        if (std::strncmp(*variable, "TV82_", 5) != 0 && std::strncmp(*variable, "HOME=", 5) != 0 &&
            std::strncmp(*variable, "XDG_", 4) != 0)
            environment.emplace_back(*variable);
    environment.push_back("HOME=" + home.string());
    environment.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
    environment.push_back("XDG_RUNTIME_DIR=" + (home / "run").string());
    std::vector<char*> envp;
    for (std::string& text : environment) envp.push_back(text.data());
    envp.push_back(nullptr);
    std::string program = self;
    std::string argument = childArgument;
    char* argv[] = {program.data(), argument.data(), nullptr};

    int out[2];
    if (::pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const int64_t start = tv82::bench::WallNs();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t count; (count = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, count);
    ::close(out[0]);
    int status = 0;
    if (spawned == 0) ::waitpid(pid, &status, 0);

    Round round;
    std::istringstream lines(text);
    for (std::string word; lines >> word;) {
        if (word == "SHOWN") {
            long long shownNs = 0;
            lines >> shownNs;
            round.startupMs = static_cast<double>(shownNs - start) / 1e6;
        } else if (word == "MEMORY") {
            lines >> round.rssKib >> round.privateKib;
        }
    }
    return round;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 &&
        (std::strcmp(argv[1], ChildArgument) == 0 || std::strcmp(argv[1], IdleChildArgument) == 0))
        return tv82::ui::RunGui(argc, argv);

    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
        std::printf("no display: measuring on the offscreen platform\n");
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("tv82-startup-" + std::to_string(::getpid()));
    std::vector<double> startups;
    for (int i = 0; i < Rounds; ++i) {
        const Round round = RunChild("/proc/self/exe", home, ChildArgument);
        if (round.startupMs < 0) {
            std::fprintf(stderr, "round %d: the program did not report its start\n", i + 1);
            std::filesystem::remove_all(home);
            return 1;
        }
        std::printf("round %d: main window shown after %.1f ms%s\n", i + 1, round.startupMs,
                    i == 0 ? " (cold, left out)" : "");
        if (i > 0) startups.push_back(round.startupMs);
    }
    const Round idle = RunChild("/proc/self/exe", home, IdleChildArgument);
    std::filesystem::remove_all(home);
    if (idle.rssKib == 0) {
        std::fprintf(stderr, "the program did not report its idle memory\n");
        return 1;
    }
    std::sort(startups.begin(), startups.end());
    const double median = startups[startups.size() / 2];
    std::printf("start-up: median %.1f ms, fastest %.1f ms, slowest %.1f ms\n", median, startups.front(),
                startups.back());
    std::printf("idle after the start sequence: %.1f MiB resident, %.1f MiB private\n", idle.rssKib / 1024.0,
                idle.privateKib / 1024.0);
    tv82::bench::PrintFigure("start-up to the main window shown", median, "ms", 250);
    tv82::bench::PrintFigure("idle memory (resident)", idle.rssKib / 1024.0, "MiB", 100);
    return 0;
}
