// The runner's command line, and the progress it draws on a terminal.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "cli/RunProgress.h"
#include "cli/RunnerConsole.h"
#include "cli/RunnerOptions.h"

namespace tv82::cli {
namespace {

TEST(RunnerCommandLine, TakesEveryOptionWithItsValue)
{
    // Both spellings are mixed on purpose: "--results=c.RF" carries its value after the equals
    // sign, the others take the next argument.
    ParsedArguments parsed = ParseRunnerArguments(
        {"--setup", "a.STP", "--prescan-file", "b.PSC", "--results=c.RF", "--save-prescan", "d.PSC",
         "--settings", "e.INI", "--log", "f.log", "--graph", "g.png", "--report", "h.pdf", "--on-unreachable",
         "continue"});
    ASSERT_TRUE(std::holds_alternative<RunnerOptions>(parsed));
    const RunnerOptions& options = std::get<RunnerOptions>(parsed);
    EXPECT_EQ(options.setupFile, "a.STP");
    EXPECT_EQ(options.preScanFile, "b.PSC");
    EXPECT_EQ(options.resultsFile, "c.RF");
    EXPECT_EQ(options.savePreScanFile, "d.PSC");
    EXPECT_EQ(options.settingsFile, "e.INI");
    EXPECT_EQ(options.logFile, "f.log");
    EXPECT_EQ(options.graphFile, "g.png");
    EXPECT_EQ(options.reportFile, "h.pdf");
    EXPECT_FALSE(options.abandonUnreachable);

    // Without --on-unreachable the runner abandons, so the "continue" above is what turned the
    // flag off. A --help wins even when the rest of the line could run.
    EXPECT_TRUE(std::get<RunnerOptions>(ParseRunnerArguments({"--setup", "a.STP"})).abandonUnreachable);
    EXPECT_TRUE(std::holds_alternative<ShowUsage>(ParseRunnerArguments({"--setup", "a.STP", "--help"})));
}

TEST(RunnerCommandLine, RefusesWhatItCannotRun)
{
    struct Refusal {
        std::vector<std::string> arguments;
        std::string problem;
    };
    // An empty value after "=" counts as no value, just like an option at the end of the line. A
    // repeated option is refused rather than letting the last one win.
    const std::vector<Refusal> refusals{
        {{}, "--setup FILE.STP is required"},
        {{"--results", "r.RF"}, "--setup FILE.STP is required"},
        {{"--setup", "a.STP", "extra"}, "unknown argument \"extra\""},
        {{"--setup", "a.STP", "--setup", "b.STP"}, "--setup is given twice"},
        {{"--setup"}, "--setup needs a value"},
        {{"--setup="}, "--setup needs a value"},
        {{"--setup", "a.STP", "--on-unreachable", "maybe"},
         "--on-unreachable takes \"abandon\" or \"continue\", not \"maybe\""},
    };
    for (const Refusal& refusal : refusals) {
        ParsedArguments parsed = ParseRunnerArguments(refusal.arguments);
        // ASSERT, not EXPECT: std::get throws when the variant holds another alternative.
        ASSERT_TRUE(std::holds_alternative<ArgumentError>(parsed)) << refusal.problem;
        EXPECT_EQ(std::get<ArgumentError>(parsed).problem, refusal.problem);
    }
}

TEST(RunnerConsoleLines, FileTextsReachTheTerminalAsOneLineWithoutControlCharacters)
{
    const std::pair<std::string, std::string> cases[] = {
        {"plain text", "plain text"},
        {"two\r\nlines", "two  lines"},
        {"bell\a and \x1b]0;title\x07", "bell\\x07 and \\x1B]0;title\\x07"},
        {"del\x7f", "del\\x7F"},
        {"R\xc3\xa9sultats \xe2\x82\xac", "R\xc3\xa9sultats \xe2\x82\xac"},  // UTF-8 stays
        {"csi \xc2\x9b" "2J", "csi \\u009B2J"},           // a C1 control
        {"latin \xe9" " byte \x9b", "latin \\xE9 byte \\x9B"},  // not UTF-8
    };
    for (const auto& [text, line] : cases) EXPECT_EQ(TerminalLine(text), line) << text;

    std::ostringstream out;
    std::ostringstream err;
    // Both ways of writing to the error stream must clean their text: note puts its label in
    // front, problem puts "tv82 run: ".
    RunnerConsole console(out, err, false);
    console.note("warning", "Cannot read file \"\x1b[2Jx.STP\": line 3");
    console.problem("a\rb");
    EXPECT_EQ(err.str(), "warning: Cannot read file \"\\x1B[2Jx.STP\": line 3\ntv82 run: a b\n");
}

TEST(RunnerProgress, TheBarShowsPointsElapsedAndRemainingTime)
{
    // The bar is 20 cells wide, so 1 of 4 points fills 5. The last two numbers are seconds elapsed
    // and seconds left, and an absent estimate shows as --:--.
    EXPECT_EQ(ProgressBarText("test", 1, 4, 5, 15),
              "test     [#####---------------]      1/4  00:05 elapsed  00:15 left");
    EXPECT_EQ(ProgressBarText("pre-scan", 0, 3, 0, std::nullopt),
              "pre-scan [--------------------]      0/3  00:00 elapsed  --:-- left");
    // More done than expected (a sweep whose table changed): the count grows, the bar stays full.
    EXPECT_EQ(ProgressBarText("test", 5, 4, 10, 0),
              "test     [####################]      5/5  00:10 elapsed  00:00 left");
}

TEST(RunnerProgress, APointLineNamesTheChannelsThatFailedDuringItsDwell)
{
    ResultRecord record;
    record.frequencyMHz = 25.5f;
    record.recordedLevelVolts = 3.0f;
    EXPECT_EQ(TestPointLine(12, record), "point 12  25.500 MHz  3.00 V  EUT ok");
    record.eutFault = 1;
    // The letters follow the position in the list: the first and fourth entries are set, which
    // gives A and D.
    record.faultedChannels = {true, false, false, true};
    EXPECT_EQ(TestPointLine(12, record), "point 12  25.500 MHz  3.00 V  EUT fault A D");
    // A verdict read back from a results file knows no channels.
    record.faultedChannels = {};
    EXPECT_EQ(TestPointLine(12, record), "point 12  25.500 MHz  3.00 V  EUT fault");
}

TEST(RunnerProgress, OnATerminalTheBarIsRedrawnInPlaceAndGivesWayToMessages)
{
    std::ostringstream out;
    std::ostringstream err;
    RunnerConsole console(out, err, true);
    // On a terminal the point line is not printed at all, as the expected output below starts with
    // the first bar.
    console.point("point 1  10.000 MHz  10.00 V  EUT ok");
    console.bar("bar 1");
    // The same text again draws nothing, so only a changed bar reaches the terminal.
    console.bar("bar 1");
    console.bar("bar 2");
    // The note first erases the bar with a carriage return and a clear-line sequence. That is why
    // the identical "bar 2" after it must be drawn again, unlike the repeated "bar 1". endBar then
    // keeps the last bar and moves to a new line.
    console.note("message", "The Run has Ended. \r\nSecond line");
    console.bar("bar 2");
    console.endBar();
    EXPECT_EQ(out.str(), "\r\x1b[Kbar 1\r\x1b[Kbar 2\r\x1b[K\r\x1b[Kbar 2\n");
    EXPECT_EQ(err.str(), "message: The Run has Ended.   Second line\n");
}

}  // namespace
}  // namespace tv82::cli
