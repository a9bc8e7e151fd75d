// The headless runner from setup file to results file against the simulated instrument:
// how each way a run can end shows on standard error and in the exit status, and what
// it leaves in the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "RunnerBench.h"
#include "storage/TextFile.h"
#include "app/Core.h"
#include "app/InstanceGuard.h"
#include "cli/ExitStatus.h"
#include "link/Protocol.h"

namespace tv82::test {
namespace {

using cli::RunnerOptions;
namespace exitstatus = cli::exitstatus;

// An EUT whose channel B reads 4.2 V (above its 3 V threshold) from 9 to 13 MHz.
constexpr const char* EutFailingProfile = "eut.fail = B 9 13 4.2\n";

// Takes the runner through whole runs on a bench and compares the exit status, both output
// streams, the files and the frames the adapter was sent. The tests share one path: build a bench,
// where needed with a profile that makes the instrument or the EUT misbehave, write a setup, fill
// in the options, run, then read back what was left. Streams and adapter writes pile up in a bench
// from run to run, so a test that runs more than once clears what it is about to compare. An empty
// list of writes shows that a run was refused before the instrument was touched.
struct SweepCase {
    const char* name;
    SetupSpec spec;
    std::vector<std::string> pointLines;
};

// Both sweep modes take the same three steps, a pre-scan, a test and a replay of the saved
// pre-scan, and differ only in the level reported for each point.
TEST(RunnerRun, AStandardOrCustomSweepEndsNormallyAndWritesItsFiles)
{
    SetupSpec custom;
    custom.mode = testmode::Custom;
    // Both rows ask for 5 V, so the point at 11 MHz, which has no row of its own, is expected at 5
    // V as well.
    custom.customRows = {{"10", "5"}, {"12", "5"}};
    const std::vector<SweepCase> cases{
        {"Standard",
         SetupSpec{},
         {"point 1  10.000 MHz  10.00 V  EUT ok", "point 2  11.000 MHz  10.00 V  EUT ok",
          "point 3  12.000 MHz  10.00 V  EUT ok"}},
        {"Custom",
         custom,
         {"point 1  10.000 MHz  5.00 V  EUT ok", "point 2  11.000 MHz  5.00 V  EUT ok",
          "point 3  12.000 MHz  5.00 V  EUT ok"}},
    };
    for (const SweepCase& sweep : cases) {
        SCOPED_TRACE(sweep.name);
        RunnerBench bench;
        // Kept to show at the end that a run does not rewrite the settings file.
        const std::string settingsBefore = TempFolder::read(bench.settingsFile);
        RunnerOptions options;
        options.setupFile = bench.Setup(sweep.spec);
        options.resultsFile = bench.Path("out/test.RF");
        options.savePreScanFile = bench.Path("test.PSC");
        options.logFile = bench.Path("traffic.log");

        EXPECT_EQ(bench.Run(options), exitstatus::Passed);

        std::vector<std::string> expectedOut{"pre-scan 1  10.000 MHz  drive ",
                                             "pre-scan 2  11.000 MHz  drive ",
                                             "pre-scan 3  12.000 MHz  drive "};
        const std::vector<std::string> out = bench.OutLines();
        // Three pre-scan lines followed by three test lines, one of each for 10, 11 and 12 MHz.
        ASSERT_EQ(out.size(), 6u);
        // A search limited to position 0 is a test for the beginning of the line. The drive value
        // after it is left open, as it depends on how the instrument was levelled.
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(out[i].rfind(expectedOut[i], 0), 0u) << out[i];
        EXPECT_EQ(std::vector<std::string>(out.begin() + 3, out.end()), sweep.pointLines);
        EXPECT_EQ(bench.ErrLines(), (std::vector<std::string>{"message: The Pre-Scan has Ended",
                                                              "message: The Run has Ended. "}));

        EXPECT_EQ(bench.ResultRows(options.resultsFile).size(), 3u);
        // Row 1 is the second point. The 21 characters are 10 for the frequency, 5 for the level
        // and 6 for the EUT field with its commas, where 0 means no fault.
        EXPECT_EQ(
            bench.ResultRows(options.resultsFile)[1].substr(0, 21),
            "   11.00, " + std::string(sweep.spec.mode == testmode::Custom ? " 5.00" : "10.00") + ",   0,");
        // The pre-scan file writes 11 MHz in exponent form, 1.1 times ten to the first.
        EXPECT_NE(TempFolder::read(options.savePreScanFile).find(" 1.10000000000000E+0001,"),
                  std::string::npos);
        EXPECT_EQ(TempFolder::read(bench.settingsFile), settingsBefore);
        // Left safe: output off, then the link closed.
        const std::vector<std::string>& writes = bench.adapter.writes();
        ASSERT_GE(writes.size(), 2u);
        // The order matters: once the link is closed, the command to switch the output off could
        // no longer be sent over it.
        EXPECT_EQ(writes[writes.size() - 2], "01,03,4B,00,04");
        EXPECT_EQ(writes.back(), protocol::LinkCloseFrame);
        const std::string log = TempFolder::read(options.logFile);
        EXPECT_EQ(log.rfind("Tx 01,03,31,00,04\r\n", 0), 0u);
        EXPECT_NE(log.find("\r\nRx 01,"), std::string::npos);
        // The last 19 characters are "Tx ", a frame of 14 characters and the line end, so the log
        // has to be complete down to the closing frame.
        EXPECT_EQ(log.substr(log.size() - 19), "Tx 01,03,4C,00,04\r\n");

        // The values saved replay at the levels they were found for.
        bench.out.str("");
        // Both streams are emptied so that the replay is compared on its own. It must print the
        // three test lines and no pre-scan lines.
        bench.err.str("");
        RunnerOptions replay;
        replay.setupFile = options.setupFile;
        replay.preScanFile = options.savePreScanFile;
        EXPECT_EQ(bench.Run(replay), exitstatus::Passed);
        EXPECT_EQ(bench.OutLines(), sweep.pointLines);
    }
}

TEST(RunnerRun, AnEutFaultIsRecordedAndGoesOnUnderContinueOrEndsTheRunUnderHalt)
{
    {
        // The fault band from 9 to 13 MHz covers all three points. With the setup's default EUT
        // handling the run still goes through to its normal end, and only the exit status tells
        // that the EUT failed.
        RunnerBench bench(EutFailingProfile);
        RunnerOptions options;
        options.setupFile = bench.Setup();
        options.resultsFile = bench.Path("test.RF");
        EXPECT_EQ(bench.Run(options), exitstatus::EutFaulted);
        const std::vector<std::string> out = bench.OutLines();
        ASSERT_EQ(out.size(), 6u);
        EXPECT_EQ(out[4], "point 2  11.000 MHz  10.00 V  EUT fault B");
        EXPECT_TRUE(bench.ErrHas("message: The Run has Ended. "));
        // Characters 16 to 19 of a row are the EUT field: "   1" for a fault, "   0" for none.
        EXPECT_EQ(bench.ResultRows(options.resultsFile)[1].substr(16, 4), "   1");
    }
    {
        RunnerBench bench(EutFailingProfile);
        SetupSpec halt;
        halt.eutStatus = eutstatus::Halt;
        RunnerOptions options;
        options.setupFile = bench.Setup(halt);
        options.resultsFile = bench.Path("test.RF");
        // With the streams merged, messages appear among the output lines, so the order of a point
        // and its message can be checked. Two separate streams could not show it.
        bench.mergeStreams = true;
        EXPECT_EQ(bench.Run(options), exitstatus::EutFaulted);
        // The point that failed comes before the message that says so.
        const std::vector<std::string> lines = bench.OutLines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], "point 1  10.000 MHz  10.00 V  EUT fault B");
        EXPECT_EQ(lines.back(), "message: Unfortunately, the Run has Ended on EUT Failure.");
        // The fault band already includes 10 MHz, so the run halts at its first point. That point
        // is still saved.
        EXPECT_EQ(bench.ResultRows(options.resultsFile).size(), 1u);
    }
}

TEST(RunnerRun, AFaultThatPassesWithinTheDwellStillFailsItsPoint)
{
    // Channel C reads 6.5 V for 200 ms in the middle of the 1 s dwell at 11 MHz (one check
    // of the dwell sees it) and is back inside its limits well before the dwell ends.
    RunnerBench bench("eut.fail = none\neut.transient = C 10.9 11.1 6.5 400 200\n");
    RunnerOptions options;
    options.setupFile = bench.Setup();
    options.resultsFile = bench.Path("test.RF");

    // The last point is fine and the run reaches its end, yet the status is EutFaulted: one faulty
    // point is enough, wherever it lies in the sweep.
    EXPECT_EQ(bench.Run(options), exitstatus::EutFaulted);
    const std::vector<std::string> out = bench.OutLines();
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(out.begin() + 3, out.end()),
              (std::vector<std::string>{"point 1  10.000 MHz  10.00 V  EUT ok",
                                        "point 2  11.000 MHz  10.00 V  EUT fault C",
                                        "point 3  12.000 MHz  10.00 V  EUT ok"}));
    const std::vector<std::string> rows = bench.ResultRows(options.resultsFile);
    ASSERT_EQ(rows.size(), 3u);
    // The results file must agree with the output lines: index 1, the point at 11 MHz, is the only
    // row marked as a fault.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].substr(16, 4), i == 1 ? "   1" : "   0") << rows[i];
}

TEST(RunnerRun, NoInstrumentShowsTheConnectionErrorAndRunsNothing)
{
    // The profile takes away the bench's first device, so there is nothing to connect to.
    RunnerBench bench("device.0 = none\n");
    RunnerOptions options;
    options.setupFile = bench.Setup();
    options.resultsFile = bench.Path("test.RF");

    EXPECT_EQ(bench.Run(options), exitstatus::NoInstrument);
    EXPECT_TRUE(bench.ErrHas("error: Connection Error"));
    EXPECT_TRUE(bench.OutLines().empty());
    // A run that never connected must not leave an empty results file, which could be taken for a
    // test without points.
    EXPECT_FALSE(std::filesystem::exists(options.resultsFile));
}

TEST(RunnerRun, FilesThatCannotBeReadOrWrittenStopTheRunnerBeforeTheInstrumentIsTouched)
{
    // The table is built before any bench exists, so each case carries a function that prepares
    // the bench and the options handed to it. errPart is only the telling part of the message,
    // because the full text contains paths.
    struct FileCase {
        const char* name;
        std::function<void(RunnerBench&, RunnerOptions&)> arrange;
        std::string errPart;
    };
    const std::vector<FileCase> cases{
        {"missing setup", [](RunnerBench& b, RunnerOptions& o) { o.setupFile = b.Path("none.STP"); },
         "Cannot read file"},
        {"setup that is no setup",
         [](RunnerBench& b, RunnerOptions& o) {
             o.setupFile = b.folder.write("bad.STP", "hello\r\n").string();
         },
         "Cannot read file"},
        {"enhanced setup with pre-scan values",
         [](RunnerBench& b, RunnerOptions& o) {
             // The afterwards hook edits the TestSetup itself, here to combine an Enhanced test
             // with a pre-scan file. The file does hold a value, so the refusal comes from the
             // test type and not from an empty file.
             SetupSpec enhanced;
             enhanced.afterwards = [](TestSetup& t) {
                 t.testtype = testtype::Enhanced;
                 t.cdnfile = "cdn.txt";
             };
             o.setupFile = b.Setup(enhanced);
             o.preScanFile = WritePreScanFile(b.folder.path(), "test.PSC", {}, {{10.0f, 100}});
         },
         "the test type is Enhanced, which takes no pre-scan file"},
        {"single frequency setup",
         [](RunnerBench& b, RunnerOptions& o) {
             SetupSpec single;
             single.afterwards = [](TestSetup& t) { t.testmode = testmode::Single; };
             o.setupFile = b.Setup(single);
         },
         "the test mode is Single Frequency"},
        {"missing settings file",
         [](RunnerBench& b, RunnerOptions& o) {
             o.setupFile = b.Setup();
             // The setup is valid in this case; the settings file named in the options is the only
             // thing that is absent.
             o.settingsFile = b.Path("none.INI");
         },
         "Cannot read file"},
        {"results below a file",
         [](RunnerBench& b, RunnerOptions& o) {
             o.setupFile = b.Setup();
             // "plain" is an ordinary file, so no folder of that name can be made and nothing can
             // be written below it.
             o.resultsFile = (b.folder.write("plain", "x") / "test.RF").string();
         },
         "Cannot write file"},
    };
    for (const FileCase& file : cases) {
        SCOPED_TRACE(file.name);
        RunnerBench bench;
        RunnerOptions options;
        file.arrange(bench, options);
        EXPECT_EQ(bench.Run(options), exitstatus::BadInput);
        // One problem gives exactly one line, with no connection error or run message after it.
        ASSERT_EQ(bench.ErrLines().size(), 1u);
        EXPECT_EQ(bench.ErrLines()[0].rfind("tv82 run: ", 0), 0u) << bench.ErrLines()[0];
        EXPECT_NE(bench.ErrLines()[0].find(file.errPart), std::string::npos) << bench.ErrLines()[0];
        EXPECT_TRUE(bench.adapter.writes().empty());
    }
}

TEST(RunnerRun, AFileTheRunWritesMayNotBeOneItReadsHoweverItIsSpelt)
{
    RunnerBench bench;
    // The setup lies in a subfolder so that a path such as "dir/../dir/test.STP" can reach it
    // under another spelling.
    const std::string setup = bench.Setup({}, "dir/test.STP");
    // Comparing path texts would miss both links: alias.RF leads to the setup and settings.log to
    // the settings file, although the names have nothing in common.
    std::filesystem::create_symlink(setup, bench.Path("alias.RF"));
    std::filesystem::create_symlink(bench.settingsFile, bench.Path("settings.log"));
    struct Case {
        std::function<void(RunnerOptions&)> arrange;
        std::string problem;
    };
    const std::vector<Case> cases{
        {[&](RunnerOptions& o) { o.resultsFile = bench.Path("alias.RF"); },
         "--results and --setup name the same file"},
        {[&](RunnerOptions& o) { o.savePreScanFile = bench.Path("dir/../dir/test.STP"); },
         "--save-prescan and --setup name the same file"},
        {[&](RunnerOptions& o) { o.logFile = bench.Path("settings.log"); },
         "--log and --settings name the same file"},
        {[&](RunnerOptions& o) {
             // Neither output exists yet, and this test does not create "new". The two paths must
             // still be recognised as one, so the comparison cannot depend on finding a file
             // there.
             o.resultsFile = bench.Path("new/../out.RF");
             o.savePreScanFile = bench.Path("out.RF");
         },
         "--results and --save-prescan name the same file"},
        {[&](RunnerOptions& o) { o.graphFile = bench.Path("alias.RF"); }, "--graph and --setup name the same file"},
        {[&](RunnerOptions& o) {
             // Two outputs clash as well, not just an output and an input: the later one written
             // would replace the earlier.
             o.resultsFile = bench.Path("out.RF");
             o.reportFile = bench.Path("./out.RF");
         },
         "--results and --report name the same file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        bench.err.str("");
        RunnerOptions options;
        options.setupFile = setup;
        c.arrange(options);
        // Read before each run, so that a refusal that came only after the setup had been
        // overwritten would show.
        const std::string setupBefore = TempFolder::read(setup);
        EXPECT_EQ(bench.Run(options), exitstatus::BadInput);
        EXPECT_EQ(bench.ErrLines(), std::vector<std::string>{"tv82 run: " + c.problem});
        EXPECT_EQ(TempFolder::read(setup), setupBefore);
        EXPECT_TRUE(bench.adapter.writes().empty());
    }
}

TEST(RunnerRun, AResultsOrPreScanTargetThatIsNoFileIsRefusedBeforeTheRun)
{
    RunnerBench bench;
    std::filesystem::create_directories(bench.Path("folder.RF"));
    const std::filesystem::path locked = bench.folder.write("locked.PSC", "keep");
    // Only reading is left to the owner, which gives the read-only case further down; the text
    // "keep" shows whether the file was touched.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
    // The device is tried through a link and by its own path, since a link with an ordinary name
    // must not hide what it leads to.
    std::filesystem::create_symlink("/dev/null", bench.Path("null.RF"));
    const std::pair<std::string, std::string> cases[] = {
        {bench.Path("folder.RF"), "it is a folder, not a file; it is left as it is"},
        {bench.Path("null.RF"), "it is a device, not a file; it is left as it is"},
        {"/dev/null", "it is a device, not a file; it is left as it is"},
    };
    for (const auto& [file, problem] : cases) {
        SCOPED_TRACE(file);
        bench.err.str("");
        RunnerOptions options;
        options.setupFile = bench.Setup();
        options.resultsFile = file;
        EXPECT_EQ(bench.Run(options), exitstatus::BadInput);
        // The message names the path that SaveTarget gives for the file, which for a link need not
        // be the path in the options.
        EXPECT_EQ(bench.ErrLines(), std::vector<std::string>{"tv82 run: Cannot write file \"" +
                                                             SaveTarget(file).string() + "\": " + problem + "."});
        EXPECT_TRUE(bench.adapter.writes().empty());
    }
    // The read-only case runs on its own because it goes through the pre-scan option and expects a
    // different message.
    bench.err.str("");
    RunnerOptions options;
    options.setupFile = bench.Setup();
    options.savePreScanFile = locked.string();
    EXPECT_EQ(bench.Run(options), exitstatus::BadInput);
    EXPECT_TRUE(bench.ErrHas("tv82 run: Cannot write file \"" + locked.string() + "\": it is read-only."));
    EXPECT_EQ(TempFolder::read(locked), "keep");
    // A save that put a new file in place of its target would have left an ordinary file here
    // instead of the device.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST(RunnerRun, ARunThatRecordedNothingLeavesTheFilesOfTheRunBeforeAlone)
{
    RunnerBench bench;
    RunnerOptions options;
    options.setupFile = bench.Setup();
    // Both outputs already exist with known text, so the run has something to lose if it wrote
    // empty results.
    options.resultsFile = bench.folder.write("earlier.RF", "earlier results").string();
    options.savePreScanFile = bench.folder.write("earlier.PSC", "earlier pre-scan").string();
    bench.interrupted = [] { return true; };  // Ctrl-C at once
    EXPECT_EQ(bench.Run(options), exitstatus::RunFailed);
    EXPECT_TRUE(bench.ErrHas("tv82 run: stopped before the pre-scan started"));
    EXPECT_EQ(TempFolder::read(options.resultsFile), "earlier results");
    EXPECT_EQ(TempFolder::read(options.savePreScanFile), "earlier pre-scan");
    // "The file is left as it was" is the wording for a target that exists. For one that does not,
    // the runner says "it is not written", as the test of the unreachable set point expects.
    EXPECT_TRUE(bench.ErrHas("tv82 run: " + options.savePreScanFile +
                             ": no pre-scan values were recorded; the file is left as it was"));
    EXPECT_TRUE(bench.ErrHas("tv82 run: " + options.resultsFile +
                             ": no test points were recorded; the file is left as it was"));
}

TEST(RunnerRun, ATrafficLogThatCannotBeWrittenIsReportedWhenItFails)
{
    RunnerBench bench;
    RunnerOptions options;
    options.setupFile = bench.Setup();
    // On Linux this device can be opened, but a write to it fails for lack of space. The failure
    // therefore comes from writing the log and not from the checks before the run.
    options.logFile = "/dev/full";
    EXPECT_EQ(bench.Run(options), exitstatus::BadInput);
    const std::vector<std::string> err = bench.ErrLines();
    ASSERT_FALSE(err.empty());
    // Reported once, as soon as the run learns of it from the log's writer.
    EXPECT_EQ(std::count(err.begin(), err.end(),
                         "tv82 run: Cannot write file \"/dev/full\": No space left on device; the traffic is "
                         "logged no further."),
              1);
}

TEST(RunnerRun, AReadOnlyTrafficLogIsLeftAsItIsLikeEveryOtherOutput)
{
    RunnerBench bench;
    const std::filesystem::path log = bench.folder.write("kept.log", "kept");
    // Unlike a full device, a read-only file can be recognised beforehand, so here the run must
    // not start at all.
    std::filesystem::permissions(log, std::filesystem::perms::owner_read);
    RunnerOptions options;
    options.setupFile = bench.Setup();
    options.logFile = log.string();
    EXPECT_EQ(bench.Run(options), exitstatus::BadInput);
    EXPECT_EQ(bench.ErrLines(), std::vector<std::string>{"tv82 run: Cannot write file \"" + log.string() +
                                                         "\": it is read-only."});
    EXPECT_EQ(TempFolder::read(log), "kept");
    EXPECT_TRUE(bench.adapter.writes().empty());
}

TEST(RunnerRun, APreScanFileTakesThePlaceOfThePreScanAndBringsItsOwnSetup)
{
    RunnerBench bench;
    RunnerOptions first;
    // The first run measures at the setup's own 10 V and saves those drive values for the second.
    first.setupFile = bench.Setup();
    first.savePreScanFile = bench.Path("saved.PSC");
    ASSERT_EQ(bench.Run(first), exitstatus::Passed);
    bench.out.str("");
    bench.err.str("");

    SetupSpec otherLevel;
    otherLevel.level = "5";
    RunnerOptions second;
    // A separate file name keeps the 5 V setup from overwriting the one used by the first run.
    second.setupFile = bench.Setup(otherLevel, "other.STP");
    second.preScanFile = first.savePreScanFile;
    second.resultsFile = bench.Path("test.RF");
    EXPECT_EQ(bench.Run(second), exitstatus::Passed);
    // The drive values were measured for 10 V: the test records 10 V, not the other setup's 5 V.
    EXPECT_EQ(bench.OutLines(), (std::vector<std::string>{"point 1  10.000 MHz  10.00 V  EUT ok",
                                                          "point 2  11.000 MHz  10.00 V  EUT ok",
                                                          "point 3  12.000 MHz  10.00 V  EUT ok"}));
    // No "The Pre-Scan has Ended" here: the values came from the file, so no pre-scan took place.
    EXPECT_EQ(bench.ErrLines(), (std::vector<std::string>{"message: The Run has Ended. "}));

    bench.err.str("");
    RunnerOptions empty;
    empty.setupFile = second.setupFile;
    empty.preScanFile = second.setupFile;  // a setup block and no values
    EXPECT_EQ(bench.Run(empty), exitstatus::BadInput);
    EXPECT_TRUE(bench.ErrHas("tv82 run: " + second.setupFile + " holds no pre-scan values"));

    // Values the file says were taken for the Custom targets (its table spans them) are not
    // replayed against its Standard ones.
    SetupSpec withTable;
    withTable.afterwards = [](TestSetup& t) {
        // Rows count from 1. Together they reach from 5 to 20 MHz and so include the sweep from 10
        // to 12 MHz, which means the refusal below cannot be put down to a table that is too
        // short.
        t.customtable = {};
        t.customtable[1] = {5.0f, 1.0f};
        t.customtable[2] = {20.0f, 1.0f};
    };
    std::string text = TempFolder::read(
        WritePreScanFile(bench.folder.path(), "standard.PSC", withTable, {{10.0f, 900}, {11.0f, 910}, {12.0f, 920}}));
    size_t line = 0;
    for (int n = 1; n < 22; ++n) line = text.find("\r\n", line) + 2;  // line 22: the pre-scan's mode
    // Only the text up to the line end is exchanged, so the lines after it keep their places.
    text.replace(line, text.find("\r\n", line) - line, "3");
    bench.err.str("");
    // Earlier runs on this bench did drive the instrument, and their frames would spoil the count
    // at the end.
    bench.adapter.clearWrites();
    RunnerOptions otherMode;
    otherMode.setupFile = second.setupFile;
    otherMode.preScanFile = bench.folder.write("custom.PSC", text).string();
    EXPECT_EQ(bench.Run(otherMode), exitstatus::BadInput);
    EXPECT_TRUE(bench.ErrHas("tv82 run: " + otherMode.preScanFile +
                             ": the pre-scan values were not taken for the test mode of its setup"));
    // The count concerns this one frame only; the test does not claim that nothing else was sent.
    EXPECT_EQ(std::count(bench.adapter.writes().begin(), bench.adapter.writes().end(), "01,03,4B,80,04"), 0);
}

TEST(RunnerRun, TheCannotReachQuestionIsAnsweredByOnUnreachable)
{
    const std::string question = "question: TAL-8-2 Cannot Reach Set Point. Abandon Test ?";
    {
        // The drive limit of 100 is too low for the set point. The options leave
        // abandonUnreachable alone, so its default answers "yes" and a single question ends
        // everything.
        RunnerBench bench("amplifier.max_drive = 100\n");
        RunnerOptions options;
        options.setupFile = bench.Setup();
        options.resultsFile = bench.Path("test.RF");
        EXPECT_EQ(bench.Run(options), exitstatus::RunFailed);
        // Nobody stopped the run, and no test ran: nothing is written over the results file.
        EXPECT_EQ(bench.ErrLines(),
                  (std::vector<std::string>{
                      question + " -> yes",
                      "message: The Run has been Abandoned: the instrument cannot reach the set point.",
                      "tv82 run: " + options.resultsFile + ": no test points were recorded; it is not written"}));
        EXPECT_FALSE(std::filesystem::exists(options.resultsFile));
    }
    {
        // The same limit with the answer "no": the question returns for 10, 11 and 12 MHz, three
        // times in all.
        RunnerBench bench("amplifier.max_drive = 100\n");
        RunnerOptions options;
        options.setupFile = bench.Setup();
        options.abandonUnreachable = false;
        EXPECT_EQ(bench.Run(options), exitstatus::RunFailed);
        // Each frequency is given up in turn; giving up the last ends the pre-scan, with
        // nothing measured for a test to replay.
        EXPECT_EQ(bench.ErrLines(),
                  (std::vector<std::string>{question + " -> no", question + " -> no", question + " -> no",
                                            "message: The Pre-Scan has Ended",
                                            "tv82 run: the pre-scan measured no frequency; there is nothing to test"}));
    }
}

TEST(RunnerRun, ErrorsOfTheStatusPanelArePrintedOnceAndEndTheRunAsFailed)
{
    {
        // The fault comes while the run is under way. Its error must be the only line, without a
        // second message about the stop.
        RunnerBench bench("pa_fault_after_s = 3\n");
        RunnerOptions options;
        options.setupFile = bench.Setup();
        EXPECT_EQ(bench.Run(options), exitstatus::RunFailed);
        EXPECT_EQ(bench.ErrLines(), (std::vector<std::string>{"error: PA STATUS ERROR. Run Stopped. "}));
    }
    {
        RunnerBench bench;
        SetupSpec noSweep;
        // Equal frequencies are enough for the warning, although its text speaks of an end
        // frequency below the start.
        noSweep.afterwards = [](TestSetup& t) { t.endfreq = t.startfreq; };
        RunnerOptions options;
        options.setupFile = bench.Setup(noSweep);
        EXPECT_EQ(bench.Run(options), exitstatus::RunFailed);
        EXPECT_EQ(bench.ErrLines(),
                  (std::vector<std::string>{"warning: End Frequency Less than Start Frequency !",
                                            "error: The Run has Ended. (Invalid Conditions)."}));
    }
    {
        // Two errors before the next look at the panel: the first is printed, although the
        // second replaced it at once.
        RunnerBench bench("device.1 = cedar fails=config,ports\n");
        RunnerOptions options;
        options.setupFile = bench.Setup();
        // The run still passes, so an error line by itself does not decide the exit status.
        EXPECT_EQ(bench.Run(options), exitstatus::Passed);
        const std::vector<std::string> err = bench.ErrLines();
        // Just the first two lines are fixed; the ordinary messages of the run come after them.
        ASSERT_GE(err.size(), 2u);
        EXPECT_EQ(err[0], "error: Configuration Error.");
        EXPECT_EQ(err[1], "error: Error Reading I/O Ports");
    }
}

TEST(RunnerRun, AnOutputThatCouldNotBeSwitchedOffIsAnErrorAndAFailedRun)
{
    RunnerBench bench;
    // The instrument vanishes from the bus during the test's second point.
    bench.pump.always([&bench] {
        // The hook is called over and over. It does nothing until there is a core, and the check
        // on preScanActive keeps it from acting at point 2 of the pre-scan, where there would be
        // no test results to keep.
        const Core* core = bench.core;
        if (core != nullptr && !core->preScan.preScanActive && core->run.runActive && core->currentPoint == 2)
            bench.adapter.bus().device(0)->open = false;
    });
    RunnerOptions options;
    options.setupFile = bench.Setup();
    options.resultsFile = bench.Path("test.RF");
    EXPECT_EQ(bench.Run(options), exitstatus::RunFailed);
    // Two separate lines are expected: this error and the longer warning below, which tells the
    // user to use the power switch.
    EXPECT_TRUE(bench.ErrHas("error: RF OUTPUT MAY STILL BE ON. Switch the TALV-8-2 Off."));
    const std::string warning =
        "warning: The TALV-8-2 did not take the command to switch its RF output off. The RF output may still be "
        "on: switch the TALV-8-2 off at its power switch.";
    const std::vector<std::string> lines = bench.ErrLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), warning), 1);  // the end's, not again at the shutdown
    EXPECT_EQ(bench.ResultRows(options.resultsFile).size(), 1u);  // what was measured is kept
}

TEST(RunnerRun, RefusesWhileAnotherCopyHoldsTheInstrumentAndSaysSoInItsSummary)
{
    RunnerBench bench;
    // The test plays the other copy by holding the lock in the bench's folder. The guard has to
    // live until the run is over, as the lock is meant to be held throughout.
    InstanceGuard window((bench.folder.path() / "TV82_IC.lock").string());
    ASSERT_TRUE(window.acquire());
    RunnerOptions options;
    options.setupFile = bench.Setup();
    options.jsonFile = bench.Path("run.json");
    EXPECT_EQ(bench.Run(options), exitstatus::NoInstrument);
    EXPECT_EQ(bench.ErrLines(), std::vector<std::string>{"tv82 run: Another Copy of TAL-8-2 is Already Running"});
    EXPECT_TRUE(bench.adapter.writes().empty());
    // The summary is written even though the run was refused, and carries the same status that Run
    // returned, 3 for NoInstrument.
    EXPECT_NE(TempFolder::read(options.jsonFile).find("\"exitStatus\": 3"), std::string::npos);
}

TEST(RunnerRun, ASummaryNamingAnInputIsNotWrittenEvenWhenAnotherCopyHoldsTheInstrument)
{
    RunnerBench bench;
    InstanceGuard window((bench.folder.path() / "TV82_IC.lock").string());
    ASSERT_TRUE(window.acquire());
    RunnerOptions options;
    options.setupFile = bench.Setup();
    // The summary would overwrite the setup. Two reasons to refuse apply at once, and the clash of
    // names must win: the status is BadInput and not NoInstrument, because even the summary of a
    // refusal would destroy the setup.
    options.jsonFile = options.setupFile;
    const std::string before = TempFolder::read(options.setupFile);
    EXPECT_EQ(bench.Run(options), exitstatus::BadInput);
    EXPECT_EQ(bench.ErrLines(), std::vector<std::string>{"tv82 run: --json and --setup name the same file"});
    EXPECT_EQ(TempFolder::read(options.setupFile), before);
}

TEST(RunnerRun, SomethingAtTheLockPathThatCannotBeLockedIsNamedAsIt)
{
    RunnerBench bench;
    // A folder at the lock's path makes locking fail although no other copy is running. The status
    // is therefore BadInput, and the message must not speak of another copy.
    std::filesystem::create_directories(bench.folder.path() / "TV82_IC.lock");
    RunnerOptions options;
    options.setupFile = bench.Setup();
    EXPECT_EQ(bench.Run(options), exitstatus::BadInput);
    ASSERT_EQ(bench.ErrLines().size(), 1u);
    EXPECT_NE(
        bench.ErrLines()[0].find("TV82_IC.lock\", which keeps a second copy of the program from driving "
                                 "the instrument, cannot be used: it is a folder, not a file."),
        std::string::npos)
        << bench.ErrLines()[0];
    EXPECT_TRUE(bench.adapter.writes().empty());
}

TEST(RunnerRun, AStopKeepsThePointsRecordedSoFar)
{
    // Pairs the state in which the stop arrives at point 2 with the number of rows that must
    // survive it.
    struct StopCase {
        RunState state;
        size_t rows;
    };
    // A stop while point 2 dwells keeps that point, giving two rows; while it is still settling
    // only point 1 counts, giving one.
    for (const StopCase& stop : {StopCase{RunState::Dwelling, 2}, StopCase{RunState::Settling, 1}}) {
        SCOPED_TRACE(static_cast<int>(stop.state));
        RunnerBench bench;
        bench.InterruptTestAt(2, stop.state);
        RunnerOptions options;
        options.setupFile = bench.Setup();
        options.resultsFile = bench.Path("test.RF");
        EXPECT_EQ(bench.Run(options), exitstatus::RunFailed);
        EXPECT_TRUE(bench.ErrHas("message: The Run has been Stopped by User. "));
        EXPECT_EQ(bench.ResultRows(options.resultsFile).size(), stop.rows);
        // The last output line must match the last row saved: with two rows it is point 2 at 11
        // MHz, with one row point 1 at 10 MHz.
        EXPECT_EQ(bench.OutLines().back(), "point " + std::to_string(stop.rows) + "  " +
                                               (stop.rows == 2 ? "11" : "10") + ".000 MHz  10.00 V  EUT ok");
    }
}

// A signal once the last point is done does not make a complete run a stopped one: not
// as the run reaches its end, nor while that end switches the output off. What standard
// error says, the summary, the report and the exit status agree.
TEST(RunnerRun, ASignalAfterTheLastPointLeavesTheRunAsItEnded)
{
    // Each moment is a condition on the bench, checked whenever the runner asks whether it was
    // interrupted.
    struct Moment {
        const char* name;
        std::function<bool(const RunnerBench&)> reached;
    };
    const Moment moments[] = {
        {"the run has reached its end",
         [](const RunnerBench& bench) { return bench.core->run.runState == RunState::Ending; }},
        {"its end is switching the output off",
         [](const RunnerBench& bench) {
             // The list is checked for being empty first, because back() on an empty vector is
             // undefined.
             return !bench.adapter.writes().empty() && bench.adapter.writes().back() == protocol::OutputOff;
         }},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        RunnerBench bench;
        // The signal counts only while the test is active at point 3, the last one. The check for
        // a core comes first, since the conditions after it, including those of the moments, read
        // from it.
        bench.interrupted = [&bench, &moment] {
            return bench.core != nullptr && !bench.core->preScan.preScanActive && bench.core->run.runActive &&
                   bench.core->currentPoint == 3 && moment.reached(bench);
        };
        std::string report;
        // Keeps the end text from the report document, to be compared with the message and the
        // summary.
        bench.renderReport = [&report](const ReportDocument& document) {
            report = document.runEnd;
            return std::string("%PDF");
        };
        RunnerOptions options;
        options.setupFile = bench.Setup();
        options.jsonFile = bench.Path("test.json");
        options.reportFile = bench.Path("test.pdf");
        // Passed, where a stop in the middle of a run gives RunFailed.
        EXPECT_EQ(bench.Run(options), exitstatus::Passed);
        EXPECT_TRUE(bench.ErrHas("message: The Run has Ended. "));
        EXPECT_FALSE(bench.ErrHas("message: The Run has been Stopped by User. "));
        const std::string json = TempFolder::read(options.jsonFile);
        // The summary must give code 0 together with the text of a normal end; the text alone
        // would not show that the two agree.
        EXPECT_NE(json.find(R"("endReason": {"code": 0, "text": "The Run has Ended. "})"), std::string::npos)
            << json;
        EXPECT_EQ(report, "The Run has Ended. ");
    }
}

TEST(RunnerRun, TheShippedDemoRunsToANormalEnd)
{
    RunnerBench bench;
    RunnerOptions options;
    // The macro has to be a string literal, as it is joined to the path at compile time. The setup
    // is read from the source tree, so a change to the demo is tested here too.
    options.setupFile = TV82_SOURCE_DIR "/scripts/demo/demo.STP";
    options.resultsFile = bench.Path("demo.RF");
    EXPECT_EQ(bench.Run(options), exitstatus::Passed);
    // The demo is expected to have three test points; altering its sweep means altering this
    // number.
    EXPECT_EQ(bench.ResultRows(options.resultsFile).size(), 3u);
}

}  // namespace
}  // namespace tv82::test
