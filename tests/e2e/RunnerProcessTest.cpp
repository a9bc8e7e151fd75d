// "tv82 run" as a process: the built program against the built libUsbI2cIo.so beside
// it, on the real clock, with the simulator's profile chosen through TV82_SIM_PROFILE.
// The runs replay pre-scan files, so each takes seconds, not the pre-scan's minute.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/InstanceGuard.h"
#include "support/SetupFileWriter.h"
#include "support/TempFolder.h"

// Starts the built program as a child process for each case and judges it by its exit status, its
// output and the files it writes. The fixture puts a settings file, a setup file and a two-point
// pre-scan file into one folder; ProgramRun adds the simulator profile, spawns the child and keeps
// its pid. Cases that need just the result use RunProgram, which waits at once, while those that
// step in midway hold a ProgramRun, await a line, then signal the child or close its pipe before
// finish() reaps it. The output files have fixed names in that folder, so runs within a case must
// follow one another. The archive commands go through a shell instead.
extern char** environ;

namespace tv82::test {
namespace {

// SetUp() skips the case when nothing exists at this path, so a build without the program gives
// skips, not failures.
const std::filesystem::path Program = std::filesystem::path(TV82_PROGRAM_DIR) / "tv82";

// The status stays -1 when the child could not be started or was killed by a signal, so comparing
// it with 0 to 4 also proves a normal exit.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// The program's environment: this one without any TV82_ variable, plus the profile, and
// a runtime folder of the test's own for the single-instance lock.
std::vector<std::string> ProgramEnvironment(const std::string& profileFile, const std::string& runtimeFolder)
{
    std::vector<std::string> environment;
    // Inherited copies are left out rather than followed by new ones, since a lookup commonly
    // finds the first entry of a name. The 16 characters compared include the equals sign, so a
    // variable whose name is merely longer is kept.
    for (char** variable = environ; *variable; ++variable)
        if (std::strncmp(*variable, "TV82_", 5) != 0 && std::strncmp(*variable, "XDG_RUNTIME_DIR=", 16) != 0)
            environment.emplace_back(*variable);
    environment.push_back("TV82_SIM_PROFILE=" + profileFile);
    // RefusesWhileAnotherCopyHoldsTheInstrument depends on this: it takes the lock file in the
    // very folder given here.
    environment.push_back("XDG_RUNTIME_DIR=" + runtimeFolder);
    return environment;
}

// The pointers lead into the strings' own buffers, so the vector must outlive them and stay
// unchanged until the spawn. The null at the end is how the spawn knows where the list stops.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Where the program's standard output goes: a file, a pipe the test reads, or nowhere
// (standard output and error closed).
enum class Output { File, Pipe, Closed };

// The program started with the profile and the arguments, its output going to files.
class ProgramRun {
public:
    ProgramRun(const TempFolder& folder, const std::string& profile, std::vector<std::string> arguments,
               Output output = Output::File)
        : outFile_((folder.path() / "stdout.txt").string()), errFile_((folder.path() / "stderr.txt").string())
    {
        const std::string profileFile = folder.write("sim.profile", profile).string();
        // Callers pass only the options: {"--setup", s} becomes the program's path, "run",
        // "--setup", s.
        arguments.insert(arguments.begin(), {Program.string(), "run"});
        std::vector<std::string> environment = ProgramEnvironment(profileFile, folder.path().string());
        // Taken after the insert above, which may move the strings and would leave earlier
        // pointers dangling.
        std::vector<char*> argv = Pointers(arguments);
        std::vector<char*> envp = Pointers(environment);

        // Both stay -1 unless a pipe is made, so the close below is skipped and pipe_ says there
        // is nothing to read.
        int pipeFds[2] = {-1, -1};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The actions are carried out in the child in the order they are added. Standard input
        // meets its end at once, so the program can never wait for the test's terminal.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (output == Output::Closed) {
            // With 1 and 2 free, the next files the program opens may be given those numbers, and
            // text meant for standard output could land in them.
            posix_spawn_file_actions_addclose(&actions, 1);
            posix_spawn_file_actions_addclose(&actions, 2);
        } else {
            // The copy made by dup2 survives the exec, while both originals close there. A child
            // that kept the read end would be its own reader and never notice that the test had
            // closed the pipe. If no pipe can be made, the output goes to the file and readLine()
            // returns an empty line.
            if (output == Output::Pipe && ::pipe2(pipeFds, O_CLOEXEC) == 0)
                posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
            else
                posix_spawn_file_actions_addopen(&actions, 1, outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // Standard error goes to a file in the pipe case too. O_TRUNC drops what an earlier
            // run in the same folder wrote, so a loop over several runs does not match old lines.
            posix_spawn_file_actions_addopen(&actions, 2, errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        }
        // A failed spawn returns an error number and leaves the pid unspecified; -1 makes
        // signal(), maps() and finish() pass over it.
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The test's own write end has to go: while it is open, readLine() would wait for ever on
        // a program that ended without a newline.
        if (pipeFds[1] >= 0) ::close(pipeFds[1]);
        pipe_ = pipeFds[0];
    }

    // Reads the file afresh at each call, so it also shows what a program still running has
    // written so far; awaitOutput() polls it for that. With a pipe or closed streams the run
    // writes nothing there.
    std::string out() const { return TempFolder::read(outFile_); }
    // What the process has mapped: its libraries among them.
    std::string maps() const { return pid_ > 0 ? TempFolder::read("/proc/" + std::to_string(pid_) + "/maps") : ""; }

    // Reads standard output (a pipe) up to the end of its first line.
    std::string readLine()
    {
        // One byte at a time, so nothing past the newline is taken from the pipe. The newline is
        // not kept, and end of file, an error or a missing pipe ends the line with whatever came
        // before. The wait has no time limit.
        std::string line;
        char c = 0;
        while (pipe_ >= 0 && ::read(pipe_, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }
    // Whoever read the program's output is gone.
    void closeOutput()
    {
        // From here the program's writes find no reader and meet SIGPIPE or EPIPE. Setting -1
        // keeps the destructor from closing the same number again, which another file may hold by
        // then.
        if (pipe_ >= 0) ::close(pipe_);
        pipe_ = -1;
    }

    // Waits (20 s at most) until standard output holds the text.
    bool awaitOutput(const std::string& text) const
    {
        // 200 looks 100 ms apart make the 20 s. Text that is already there counts, whether or not
        // the program is still running.
        for (int tries = 0; tries < 200; ++tries) {
            if (out().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    void signal(int number) const
    {
        // The check matters: kill() with a pid of -1 would signal every process the user may
        // signal, the test included.
        if (pid_ > 0) ::kill(pid_, number);
    }

    // Waits without a limit until the child has ended, and only then reads the files, so they are
    // complete. Setting pid_ to -1 lets a second call, such as the destructor's, skip the wait,
    // and keeps a later signal from reaching a stranger that was given the same pid.
    Outcome finish()
    {
        Outcome outcome;
        if (pid_ > 0) {
            int raw = 0;
            waitpid(pid_, &raw, 0);
            if (WIFEXITED(raw)) outcome.status = WEXITSTATUS(raw);
            pid_ = -1;
        }
        outcome.out = out();
        outcome.err = TempFolder::read(errFile_);
        return outcome;
    }

    // The kill comes before finish(), which would otherwise wait for the program to end by itself.
    // When a case fails early, no child is left holding the lock or writing into the folder. After
    // a finish() by the case itself, the first two calls leave the process table alone.
    ~ProgramRun()
    {
        signal(SIGKILL);
        finish();
        closeOutput();
    }

private:
    // The read end of the program's standard output, or -1 when there is none or it was closed.
    int pipe_ = -1;
    std::string outFile_;
    std::string errFile_;
    // Above 0 just while a child was started and has not been waited for.
    pid_t pid_ = -1;
};

// Splits at CR LF pairs alone, so a lone LF stays inside its line. "Tx 1\r\nRx 2\r\n" gives ends
// at 4 and 10 and starts at 0, 6 and 12; 12 is the size, so there are two lines and no empty
// third. A last line without its CR LF is still returned.
std::vector<std::string> SplitLog(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The temporary ProgramRun lives until finish() has filled the outcome; its destructor then finds
// nothing to kill.
Outcome RunProgram(const TempFolder& folder, const std::string& profile, std::vector<std::string> arguments)
{
    return ProgramRun(folder, profile, std::move(arguments)).finish();
}

class RunnerProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(Program)) GTEST_SKIP() << "the program is not built";
        folder.write("results/.keep", "");
        settings = folder
                       .write("TV82.INI", "[Data]\r\nresultspath=" + folder.folder() +
                                              "results/\r\nuserdatapath=" + folder.folder() + "data/\r\n")
                       .string();
        folder.write("data/.keep", "");
        // A finish of 11 makes the run two points, 10 and 11 MHz, and the pre-scan file has a row
        // for each. Cases that expect "point 1" and "point 2" rest on this pair.
        SetupSpec twoPoints;
        twoPoints.finish = "11";
        setup = WriteSetupFile(folder.path(), "two.STP", twoPoints);
        // Drive values near what the simulated amplifier needs for 10 V.
        preScan = WritePreScanFile(folder.path(), "two.PSC", twoPoints, {{10.0f, 941}, {11.0f, 943}});
    }

    TempFolder folder;
    std::string settings;
    std::string setup;
    std::string preScan;
};

TEST_F(RunnerProcess, ReplaysAPreScanFileAndExitsByWhatTheEutDid)
{
    struct Case {
        const char* profile;
        int status;
        const char* verdict;
    };
    // A fault of the EUT is a result, not a failure of the run: both cases measure each point and
    // end with the same message, and only the verdict and the status, 0 or 4, tell them apart.
    for (const Case& run : {Case{"", 0, "EUT ok"}, Case{"eut.fail = B 9 13 4.2\n", 4, "EUT fault B"}}) {
        SCOPED_TRACE(run.status);
        const std::string results = folder.folder() + "results/two.RF";
        Outcome outcome = RunProgram(
            folder, run.profile,
            {"--setup", setup, "--prescan-file", preScan, "--results", results, "--settings", settings});
        EXPECT_EQ(outcome.status, run.status) << outcome.err;
        EXPECT_EQ(outcome.out, "point 1  10.000 MHz  10.00 V  " + std::string(run.verdict) +
                                   "\npoint 2  11.000 MHz  10.00 V  " + run.verdict + "\n");
        // Compared whole, so one unexpected line on standard error fails the case.
        EXPECT_EQ(outcome.err, "message: The Run has Ended. \n");
        // The row looked for is that of the last point, which shows the file was carried to the
        // end of the run.
        const std::string written = TempFolder::read(results);
        EXPECT_NE(written.find("\r\n   11.00, 10.00,"), std::string::npos);
    }
}

// The toolkit is loaded only to draw the graph, after the run: until then the runner maps
// no Qt, ICU or print library.
TEST_F(RunnerProcess, DrawsTheGraphWithoutADisplayAndSaysNothingMoreAboutIt)
{
    const std::string graph = folder.folder() + "results/two.png";
    ProgramRun run(folder, "", {"--setup", setup, "--prescan-file", preScan, "--graph", graph, "--settings", settings});
    // The maps can be read only while the process lives. Point 1's line shows the run is under
    // way, with point 2 still to come.
    ASSERT_TRUE(run.awaitOutput("point 1 "));
    const std::string maps = run.maps();
    // This also proves that the maps were really read; an empty text would pass the loop below
    // without checking anything.
    EXPECT_NE(maps.find("libUsbI2cIo.so"), std::string::npos) << maps;
    for (const char* library : {"libQt6", "libicu", "libcups", "libtv82window"})
        EXPECT_EQ(maps.find(library), std::string::npos) << library << " is mapped during the run";
    Outcome outcome = run.finish();
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "message: The Run has Ended. \n");
    // A PNG's header: the signature, then the IHDR chunk with width and height (big-endian).
    const std::string png = TempFolder::read(graph);
    // 24 bytes reach to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then width at 16 and height at 20.
    ASSERT_GE(png.size(), 24u);
    // Starts at 1 because the signature's first byte is not a letter.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto word = [&png](size_t at) {
        uint32_t value = 0;
        // Without the cast a byte of 0x80 or more could be negative as a char and set all the
        // higher bits. For the width the bytes 0, 0, 3, 80 give 3 * 256 + 80 = 848.
        for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<uint8_t>(png[at + i]);
        return value;
    };
    EXPECT_EQ(word(16), 848u);
    EXPECT_EQ(word(20), 350u);
}

// The words of each line of the PDF's text, one blank apart (pdftotext keeps the words
// of a line, not the blanks between them).
std::vector<std::string> PdfTextLines(const std::string& pdf)
{
    std::vector<std::string> lines;
    // The shell hides pdftotext's complaints, and a missing tool just yields no text. Either way
    // the result is empty, which the caller has to check before it reads the first line.
    FILE* text = ::popen(("pdftotext -layout '" + pdf + "' - 2>/dev/null").c_str(), "r");
    if (text == nullptr) return lines;
    std::string line;
    // c is an int so that EOF stays distinct from a byte of 0xFF.
    for (int c = std::fgetc(text); c != EOF; c = std::fgetc(text)) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        // Reading word by word drops leading blanks, runs of blanks and the form feed between
        // pages, so "1   10.000  10.00" becomes "1 10.000 10.00". Lines with no words are left
        // out, which makes the first element the first line that shows text.
        std::istringstream words(line);
        std::string joined;
        for (std::string word; words >> word;) joined += (joined.empty() ? "" : " ") + word;
        if (!joined.empty()) lines.push_back(joined);
        line.clear();
    }
    ::pclose(text);
    return lines;
}

TEST_F(RunnerProcess, TheReportPdfListsTheRowsOfTheResultsFileAndHowTheRunEnded)
{
    const std::string results = folder.folder() + "results/two.RF";
    const std::string report = folder.folder() + "results/two.pdf";
    // With 10.5 where other cases have 9, point 1 at 10 MHz stays OK and point 2 at 11 MHz faults,
    // so the report has to show both verdicts.
    Outcome outcome = RunProgram(folder, "eut.fail = B 10.5 13 4.2\n",
                                 {"--setup", setup, "--prescan-file", preScan, "--results", results, "--report",
                                  report, "--settings", settings});
    EXPECT_EQ(outcome.status, 4) << outcome.err;
    EXPECT_EQ(outcome.err, "message: The Run has Ended. \n");
    EXPECT_NE(TempFolder::read(results).find("\r\n   11.00, 10.00,   1,"), std::string::npos);
    const std::vector<std::string> lines = PdfTextLines(report);
    ASSERT_FALSE(lines.empty()) << "pdftotext (poppler-utils) could not read " << report;
    EXPECT_EQ(lines[0], "END OF RUN : The Run has Ended.");
    // Each row must equal a whole line, but where it stands in the report is left open.
    const std::vector<std::string> rows{"1 10.000 10.00 10.00 OK", "2 11.000 10.00 10.00 FAULT"};
    for (const std::string& row : rows)
        EXPECT_NE(std::find(lines.begin(), lines.end(), row), lines.end()) << row;
}

TEST_F(RunnerProcess, NoInstrumentAndBadArgumentsEndWithTheirStatus)
{
    Outcome none = RunProgram(folder, "device.0 = none\n", {"--setup", setup, "--settings", settings});
    EXPECT_EQ(none.status, 3);
    EXPECT_EQ(none.err, "error: Connection Error\n");

    // The setup is a good one, so the refusal can only come from the unknown argument.
    Outcome bad = RunProgram(folder, "", {"--setup", setup, "--bogus"});
    EXPECT_EQ(bad.status, 2);
    // rfind at position 0 tests the beginning alone: the error and the start of the usage are
    // fixed, the rest of the usage may change.
    EXPECT_EQ(bad.err.rfind("tv82 run: unknown argument \"--bogus\"\nusage: tv82 run --setup", 0), 0u)
        << bad.err;
}

// The traffic log's last frames: output off, then the link closed.
void ExpectLeftSafe(const std::string& log)
{
    const std::string traffic = TempFolder::read(log);
    const std::string end = "Tx 01,03,4B,00,04\r\nTx 01,03,4C,00,04\r\n";
    // Has to come first: with a shorter log the subtraction below would wrap round to a huge
    // position and substr would throw. Comparing the tail to the last byte also fails if any frame
    // follows the closing of the link.
    ASSERT_GE(traffic.size(), end.size());
    EXPECT_EQ(traffic.substr(traffic.size() - end.size()), end);
}

TEST_F(RunnerProcess, ASignalThatWouldEndTheProcessStopsTheRunKeepsWhatWasMeasuredAndLeavesTheOutputOff)
{
    // Each of these ends a process by default. Status 1 below therefore shows that the program
    // caught the signal and exited by itself; a death by signal would leave -1.
    for (const int number : {SIGINT, SIGTERM, SIGUSR1}) {
        SCOPED_TRACE(number);
        const std::string results = folder.folder() + "results/stopped.RF";
        const std::string log = folder.folder() + "traffic.log";
        ProgramRun run(folder, "",
                       {"--setup", setup, "--prescan-file", preScan, "--results", results, "--settings", settings,
                        "--log", log});
        // Waiting for point 1 guarantees a measured row to keep, and the results file is checked
        // for exactly that row.
        ASSERT_TRUE(run.awaitOutput("point 1 "));
        run.signal(number);
        Outcome outcome = run.finish();

        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, "message: The Run has been Stopped by User. \n");
        EXPECT_NE(TempFolder::read(results).find("\r\n   10.00, 10.00,"), std::string::npos);
        ExpectLeftSafe(log);
    }
}

TEST_F(RunnerProcess, AClosedPipeOnStandardOutputStopsTheRunAsCtrlCDoes)
{
    // Three points instead of two leave more lines to print once the reader has gone, and it is
    // printing that tells the program so.
    SetupSpec threePoints;
    threePoints.finish = "12";
    const std::string threeSetup = WriteSetupFile(folder.path(), "three.STP", threePoints);
    const std::string threePreScan =
        WritePreScanFile(folder.path(), "three.PSC", threePoints, {{10.0f, 941}, {11.0f, 943}, {12.0f, 945}});
    const std::string results = folder.folder() + "results/piped.RF";
    const std::string log = folder.folder() + "traffic.log";
    ProgramRun run(folder, "",
                   {"--setup", threeSetup, "--prescan-file", threePreScan, "--results", results, "--settings",
                    settings, "--log", log},
                   Output::Pipe);
    EXPECT_EQ(run.readLine(), "point 1  10.000 MHz  10.00 V  EUT ok");  // as "| head -1" would
    run.closeOutput();
    Outcome outcome = run.finish();

    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "message: The Run has been Stopped by User. \n");
    EXPECT_NE(TempFolder::read(results).find("\r\n   10.00, 10.00,"), std::string::npos);
    ExpectLeftSafe(log);
}

TEST_F(RunnerProcess, AnEnhancedSetupWhoseCdnFileHoldsNoRowsEndsWithTheOutputNeverOn)
{
    SetupSpec enhanced;
    // Turns the setup into an enhanced test that names a CDN file in the data folder, the one each
    // pass of the loop below rewrites.
    enhanced.afterwards = [](TestSetup& setup) {
        setup.testtype = testtype::Enhanced;
        setup.cdnfile = "E9-1.txt";
    };
    const std::string enhancedSetup = WriteSetupFile(folder.path(), "enhanced.STP", enhanced);
    const std::string cdn = folder.folder() + "data/E9-1.txt";
    const std::string headers = "CDN\r\nName,E9\r\nSerial,1\r\n4\r\n5\r\n6\r\n7\r\n";
    // Three ways to hold no rows: an empty file, headers with CR LF line ends, and the same
    // headers with a lone CR after each line.
    for (const std::string& text :
         {std::string(), headers, std::string("CDN\rName,E9\rSerial,1\r4\r5\r6\r7\r")}) {
        SCOPED_TRACE(text);
        folder.write("data/E9-1.txt", text);
        const std::string log = folder.folder() + "traffic.log";
        Outcome outcome =
            RunProgram(folder, "", {"--setup", enhancedSetup, "--settings", settings, "--log", log});
        EXPECT_EQ(outcome.status, 2);
        EXPECT_NE(
            outcome.err.find("warning: Cannot read file \"" + cdn + "\": it holds no characteristic rows"),
            std::string::npos)
            << outcome.err;
        EXPECT_NE(
            outcome.err.find("tv82 run: " + enhancedSetup + ": its CDN file \"E9-1.txt\" cannot be read"),
            std::string::npos)
            << outcome.err;
        const std::string traffic = TempFolder::read(log);
        // Frames in the log prove that the instrument was reached, so the missing output-on frame
        // below means it was not sent, not that nothing was logged.
        EXPECT_NE(traffic.find("Tx "), std::string::npos);
        EXPECT_EQ(traffic.find("Tx 01,03,4B,80,04"), std::string::npos);  // the output never went on
        ExpectLeftSafe(log);
    }
}

TEST_F(RunnerProcess, RefusesWhileAnotherCopyHoldsTheInstrument)
{
    // Held by the test process until the case ends, at the path where the child looks for it
    // through XDG_RUNTIME_DIR.
    InstanceGuard window((folder.path() / "TV82_IC.lock").string());
    ASSERT_TRUE(window.acquire());
    Outcome outcome = RunProgram(folder, "", {"--setup", setup, "--settings", settings});
    EXPECT_EQ(outcome.status, 3);
    EXPECT_EQ(outcome.err, "tv82 run: Another Copy of TAL-8-2 is Already Running\n");
    EXPECT_EQ(outcome.out, "");
}

TEST_F(RunnerProcess, InputsThatAreNoFilesAreRefusedAtOnce)
{
    const std::filesystem::path fifo = folder.path() / "setup.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // nobody writes it: reading would wait for ever
    // Reading either would never finish: one has no end and the other has no writer. The refusal
    // must therefore come from what kind of file it is, before its content is read.
    const std::pair<std::string, std::string> inputs[] = {
        {"/dev/zero", "it is a device, not a file"},
        {fifo.string(), "it is a FIFO (named pipe), not a file"},
    };
    for (const auto& [input, problem] : inputs) {
        Outcome outcome = RunProgram(folder, "", {"--setup", input, "--settings", settings});
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.err, "tv82 run: Cannot read file \"" + input + "\": " + problem + ".\n");
    }
    // 2 MiB is twice the limit of 1048576 bytes named in the message.
    const std::string big = folder.write("big.PSC", std::string(2 * 1024 * 1024, '1')).string();
    Outcome outcome = RunProgram(folder, "", {"--setup", setup, "--prescan-file", big, "--settings", settings});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "tv82 run: Cannot read file \"" + big +
                               "\": it is larger than 1048576 bytes, more than a pre-scan file can hold.\n");
}

// A refused output is never written: not the summary either, which used to be written
// over the file it named after the refusal.
TEST_F(RunnerProcess, AnOutputNamingAnInputIsRefusedAndTheInputIsLeftByteForByte)
{
    // The folder must exist for "dir/../" to lead anywhere, and the link gives the setup a second
    // name that no comparison of spellings would catch.
    std::filesystem::create_directories(folder.path() / "dir");
    std::filesystem::create_symlink(setup, folder.path() / "link.STP");
    const std::string name = std::filesystem::path(setup).filename().string();
    // The spelling goes to the output option, the input is the file whose bytes are compared
    // before and after, and the option is the one the message must name.
    struct Alias {
        std::string spelling;
        std::string input;  // what it names
        std::string inputOption;
    };
    const std::vector<Alias> aliases{
        {setup, setup, "--setup"},
        {folder.folder() + "link.STP", setup, "--setup"},
        {folder.folder() + "dir/../" + name, setup, "--setup"},
        // The save would make the missing folder first, and then write over the setup.
        {folder.folder() + "missing/../" + name, setup, "--setup"},
        {folder.folder() + "dir/../two.PSC", preScan, "--prescan-file"},
        {settings, settings, "--settings"},
    };
    const std::vector<std::string> outputs{"--results", "--save-prescan", "--log",   "--csv",
                                           "--json",    "--graph",        "--report"};
    // Seven outputs by six aliases make 42 runs, all on the same input files, so damage done by
    // one would also spoil those after it.
    for (const std::string& output : outputs) {
        for (const Alias& alias : aliases) {
            SCOPED_TRACE(output + " " + alias.spelling);
            const std::string before = TempFolder::read(alias.input);
            Outcome outcome = RunProgram(folder, "",
                                         {"--setup", setup, "--prescan-file", preScan, "--settings", settings,
                                          output, alias.spelling});
            EXPECT_EQ(outcome.status, 2);
            EXPECT_EQ(outcome.err,
                      "tv82 run: " + output + " and " + alias.inputOption + " name the same file\n");
            EXPECT_EQ(outcome.out, "");
            EXPECT_EQ(TempFolder::read(alias.input), before);
            // A folder made by one run would also turn "missing/../" into an ordinary path for the
            // later ones, and the case would no longer test a missing folder.
            EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
        }
    }
}

TEST_F(RunnerProcess, TwoOutputsMayNotNameOneNewFile)
{
    // Neither spelling leads to an existing file, so the program cannot tell by file identity that
    // they are one; it has to resolve the paths.
    const std::string summary = folder.folder() + "results/new.json";
    Outcome outcome =
        RunProgram(folder, "",
                   {"--setup", setup, "--prescan-file", preScan, "--settings", settings, "--csv", summary,
                    "--json", folder.folder() + "results/../results/new.json"});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "tv82 run: --csv and --json name the same file\n");
    EXPECT_FALSE(std::filesystem::exists(summary));
}

TEST_F(RunnerProcess, WithItsStandardStreamsClosedTheLogStillHoldsOnlyTheTraffic)
{
    const std::string log = folder.folder() + "traffic.log";
    ProgramRun run(folder, "", {"--setup", setup, "--prescan-file", preScan, "--settings", settings, "--log", log},
                   Output::Closed);
    EXPECT_EQ(run.finish().status, 0);
    std::vector<std::string> lines = SplitLog(TempFolder::read(log));
    ASSERT_FALSE(lines.empty());
    // Text meant for the closed streams that ended up in the log would show as a line with another
    // beginning. The check for an empty log above keeps this loop from passing on nothing.
    for (const std::string& line : lines)
        EXPECT_TRUE(line.rfind("Tx ", 0) == 0 || line.rfind("Rx ", 0) == 0) << line;
}

}  // namespace
// "tv82 archive ..." with its standard output and status.
Outcome ArchiveCommand(const std::string& arguments)
{
    Outcome outcome;
    // The command passes through a shell, so callers put paths in single quotes. Errors are joined
    // to the output, which leaves err empty, and the program gets the test's own environment, not
    // the one ProgramEnvironment() builds.
    FILE* pipe = ::popen((Program.string() + " archive " + arguments + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return outcome;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.out.append(buffer, n);
    // Called once the output is read to its end, so the program is never stuck on a full pipe
    // while it is waited for.
    const int raw = ::pclose(pipe);
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
}

TEST_F(RunnerProcess, TheRunIsArchivedAndItsFilesAreVerifiedAndExportedByteForByte)
{
    // Quoted for the shell of ArchiveCommand(); the run below gets the same address without
    // quotes, since it is spawned directly.
    const std::string archive = "--archive 'sqlite:" + folder.folder() + "archive.db'";
    const std::string results = folder.folder() + "results/two.RF";
    const std::string csv = folder.folder() + "results/two.csv";
    Outcome run = RunProgram(folder, "eut.fail = B 9 13 4.2\n",
                             {"--setup", setup, "--prescan-file", preScan, "--results", results, "--csv", csv,
                              "--settings", settings, "--archive", "sqlite:" + folder.folder() + "archive.db"});
    // An assertion that ends the case, as everything below needs the archived run.
    ASSERT_EQ(run.status, 4) << run.err;
    EXPECT_EQ(run.err, "message: The Run has Ended. \n");

    Outcome list = ArchiveCommand("list --fault --json " + archive);
    EXPECT_EQ(list.status, 0) << list.out;
    EXPECT_NE(list.out.find("\"id\":1,"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("\"points\":2,\"verdict\":\"EUT fault\""), std::string::npos) << list.out;
    // The opposite filter must give an empty list, because the one run in the archive had a fault.
    EXPECT_EQ(ArchiveCommand("list --no-fault --json " + archive).out, "[]\n");

    Outcome verified = ArchiveCommand("verify " + archive + " '" + results + "'");
    EXPECT_EQ(verified.status, 0) << verified.out;
    EXPECT_NE(verified.out.find("the results file of archived run 1"), std::string::npos) << verified.out;
    EXPECT_NE(verified.out.find("unchanged since the test"), std::string::npos) << verified.out;

    const std::string original = TempFolder::read(results);
    std::string edited = original;
    // Overwrites the blank before the last 10.00, making it "910.00,". One byte differs and the
    // size is the same, so the change can be found only by comparing content.
    edited[edited.rfind(" 10.00,")] = '9';
    folder.write("results/two.RF", edited);
    Outcome changed = ArchiveCommand("verify " + archive + " '" + results + "'");
    EXPECT_EQ(changed.status, 1) << changed.out;
    EXPECT_NE(changed.out.find("CHANGED: archived run 1 wrote a file of this name"), std::string::npos) << changed.out;

    folder.write("export/.keep", "");
    Outcome exported = ArchiveCommand("export 1 --to '" + folder.folder() + "export' " + archive);
    ASSERT_EQ(exported.status, 0) << exported.out;
    // The file in the results folder is still the edited one, so matching the original shows that
    // the export came from the archive.
    EXPECT_EQ(TempFolder::read(folder.folder() + "export/two.RF"), original);
    EXPECT_EQ(TempFolder::read(folder.folder() + "export/two.csv"), TempFolder::read(csv));
    // The run replayed a pre-scan file and wrote none: one is made from the archive, with the
    // setup as the run left it (its current frequency the last point's).
    const std::string made = TempFolder::read(folder.folder() + "export/run-1.PSC");
    const std::string given = TempFolder::read(preScan);
    // The first line is exactly 10 bytes: two blanks, "11.000" and CR LF. Everything after it must
    // equal the pre-scan file the run was given.
    EXPECT_EQ(made.substr(0, 10), "  11.000\r\n");
    EXPECT_EQ(made.substr(10), given.substr(10));

    // With no file named, the command succeeds even though the edited results file is still in
    // place.
    EXPECT_EQ(ArchiveCommand("verify " + archive).status, 0);
}

}  // namespace tv82::test
