// The terminal's stop request (Ctrl-Z, SIGTSTP) to the window as a process, against the
// built libUsbI2cIo.so, whose frame log shows what the instrument was sent. During a run
// the run ends first, output off, and only then does the program stop; after SIGCONT it
// goes on with the run ended and says how. Outside a run it stops at once. A background
// job's terminal reads and writes (SIGTTIN, SIGTTOU) never stop a run.
//
// The process is this test's own executable started again as the window: the program's
// window (RunMainWindow and its signal handling) on the real clock, with the signals held
// back from its first statement as the program holds them, the start sequence at once,
// PRE-SCAN pressed once it is done, and every box written to standard output.
//
// Bounds: the program has stopped, or has shown the run's end, within 10 s of the
// signal (it takes milliseconds); the run starts within 60 s.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/Core.h"
#include "app/TerminatingSignals.h"
#include "app/ui/GuiProgram.h"
#include "app/ui/GuiShell.h"
#include "app/ui/MainWindow.h"
#include "app/ui/QtPump.h"
#include "app/ui/SignalNotifier.h"
#include "link/AdapterLibrary.h"
#include "ports/Clock.h"
#include "support/ScriptedOperator.h"
#include "widgets/DisplayText.h"

extern char** environ;

using namespace tv82;
using namespace std::chrono_literals;

namespace {

constexpr const char* WindowArgument = "--window-under-test";
constexpr const char* OutputOn = "01,03,4B,80,04";
constexpr const char* OutputOff = "01,03,4B,00,04";
constexpr const char* LinkClose = "01,03,4C,00,04";
constexpr auto SignalBound = 10s;
constexpr auto RunStartBound = 60s;

void Say(const std::string& line)
{
    const std::string text = line + "\n";
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
}

// The window process: a long Standard pre-scan (10 to 30 MHz in 1 % steps) from its folder.
int WindowUnderTest(int argc, char** argv, const std::string& folder)
{
    HoldSignals(TerminatingSignals());
    QApplication application(argc, argv);
    ui::SignalNotifier signalNotifier;
    {
        QFile settings(QString::fromStdString(folder + "TV82.INI"));
        if (!settings.open(QIODevice::WriteOnly)) return 2;
        settings.write("[Data]\r\nstartfreq=10\r\nendfreq=30\r\nstepsize=1\r\nstddwelltime=1\r\nsetpoint=3\r\n"
                       "singlelevel=5\r\n");
    }
    SystemClock clock;
    ui::QtPump pump(clock);
    test::ScriptedOperator operatorBox;
    operatorBox.onShown = [](const test::ShownBox& box) { Say(box.kind + ": " + box.text); };
    Surface surface;
    AdapterLibrary adapter(FindAdapterLibrary("", ui::PathToCore(QCoreApplication::applicationDirPath())));
    Core core(adapter, clock, pump, operatorBox, surface);
    core.storageLocations = {folder + "TV82.INI", folder + "Documents/"};
    ui::GuiShell shell(core);
    auto* start = qobject_cast<QTimer*>(shell.binder().object("starttimer"));
    start->setInterval(0);

    QTimer pressPreScan;
    pressPreScan.setInterval(10);
    QObject::connect(&pressPreScan, &QTimer::timeout, [&] {
        if (!core.session.startupDone) return;
        pressPreScan.stop();
        core.setupPanel.UpdateTestTypeControls();
        qobject_cast<QPushButton*>(shell.binder().object("Button2"))->click();
    });
    pressPreScan.start();
    return ui::RunMainWindow(shell, pump, signalNotifier);
}

// Polls the condition until it holds or the time is up.
bool Within(std::chrono::seconds limit, const std::function<bool()>& condition)
{
    for (const auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
        if (condition()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return condition();
}

std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

class WindowProcess {
public:
    explicit WindowProcess(const std::string& folder) : folder_(folder)
    {
        const std::string profile = folder + "sim.profile";
        std::ofstream(profile) << "frame_log = " << folder << "frames.txt\n";
        std::vector<std::string> environment;
        for (char** variable = environ; *variable; ++variable)
            if (std::strncmp(*variable, "TV82_", 5) != 0 && std::strncmp(*variable, "QT_QPA_PLATFORM=", 16) != 0)
                environment.emplace_back(*variable);
        environment.push_back("TV82_SIM_PROFILE=" + profile);
        environment.push_back("QT_QPA_PLATFORM=offscreen");
        std::vector<std::string> arguments{std::filesystem::read_symlink("/proc/self/exe").string(), WindowArgument,
                                           folder};
        std::vector<char*> argv = Pointers(arguments);
        std::vector<char*> envp = Pointers(environment);
        const std::string out = folder + "window.out";

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        // A group of its own, as a shell's job: a stop request then stops it (in the
        // test's own group it might be an orphan's, which the system never stops).
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        if (posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }

    ~WindowProcess()
    {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    WindowProcess(const WindowProcess&) = delete;
    WindowProcess& operator=(const WindowProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void signal(int number) const { ::kill(pid_, number); }

    // What it wrote: the boxes it showed, one a line.
    std::string output() const { return ReadAll(folder_ + "window.out"); }

    // Every write the instrument took so far, one frame each.
    std::vector<std::string> frames() const
    {
        std::vector<std::string> frames;
        std::istringstream text(ReadAll(folder_ + "frames.txt"));
        for (std::string line; std::getline(text, line);) frames.push_back(line);
        return frames;
    }

    // Stopped within the bound (and not ended).
    bool stopped(std::chrono::seconds limit = SignalBound)
    {
        return Within(limit, [this] {
            int raw = 0;
            const pid_t changed = ::waitpid(pid_, &raw, WUNTRACED | WNOHANG);
            if (changed == pid_ && !WIFSTOPPED(raw)) ended_ = raw;
            return changed == pid_ && WIFSTOPPED(raw);
        });
    }

    // The exit status once it has ended within the bound.
    std::optional<int> ended(std::chrono::seconds limit = SignalBound)
    {
        int raw = 0;
        if (!ended_ && !Within(limit, [&] { return ::waitpid(pid_, &raw, WNOHANG) == pid_; })) return std::nullopt;
        if (ended_) raw = *ended_;
        pid_ = -1;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }

private:
    std::string folder_;
    pid_t pid_ = -1;
    std::optional<int> ended_;
};

bool Contains(const std::vector<std::string>& frames, size_t from, const char* frame)
{
    for (size_t i = from; i < frames.size(); ++i)
        if (frames[i] == frame) return true;
    return false;
}

// The output-control frame written last: on or off.
std::string LastOutputControl(const std::vector<std::string>& frames)
{
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame)
        if (frame->rfind("01,03,4B,", 0) == 0) return *frame;
    return {};
}

}  // namespace

class TerminalStopTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aStopRequestEndsARunBeforeTheWindowStops()
    {
        QTemporaryDir folder;
        WindowProcess window(folder.path().toStdString() + "/");
        QVERIFY(window.started());
        QVERIFY2(Within(RunStartBound, [&] { return Contains(window.frames(), 0, OutputOn); }),
                 window.output().c_str());

        // A background job's terminal reads and writes: the run goes on, output on.
        window.signal(SIGTTIN);
        window.signal(SIGTTOU);
        const size_t beforeBackground = window.frames().size();
        QVERIFY(!window.stopped(1s));
        QVERIFY(window.frames().size() > beforeBackground);
        QCOMPARE(LastOutputControl(window.frames()), std::string(OutputOn));

        // Ctrl-Z: the output goes off, then the program stops, its run's end not yet shown.
        const size_t beforeStop = window.frames().size();
        window.signal(SIGTSTP);
        QVERIFY(window.stopped());
        const std::vector<std::string> atTheStop = window.frames();
        QVERIFY(Contains(atTheStop, beforeStop, OutputOff));
        QCOMPARE(LastOutputControl(atTheStop), std::string(OutputOff));
        QVERIFY(window.output().find("Stopped by User") == std::string::npos);

        // fg: the run has ended, and says how.
        window.signal(SIGCONT);
        QVERIFY2(Within(SignalBound,
                        [&] {
                            return window.output().find("confirmOk: The Run has been Stopped by User. ") !=
                                   std::string::npos;
                        }),
                 window.output().c_str());
        QVERIFY(!Contains(window.frames(), atTheStop.size(), OutputOn));

        // Outside a run Ctrl-Z stops the window at once, as it stops any program.
        window.signal(SIGTSTP);
        QVERIFY(window.stopped());
        window.signal(SIGCONT);

        window.signal(SIGTERM);
        QCOMPARE(window.ended(), std::optional<int>(0));
        const std::vector<std::string> frames = window.frames();
        QVERIFY(frames.size() >= 2);
        QCOMPARE(frames[frames.size() - 2], std::string(OutputOff));
        QCOMPARE(frames.back(), std::string(LinkClose));
        QVERIFY(!Contains(frames, atTheStop.size(), OutputOn));
    }
};

int main(int argc, char** argv)
{
    if (argc == 3 && std::string_view(argv[1]) == WindowArgument) return WindowUnderTest(argc, argv, argv[2]);
    QCoreApplication application(argc, argv);
    TerminalStopTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TerminalStopTest.moc"
