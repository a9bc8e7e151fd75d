/*
 * Checks reading and writing of setup, results and pre-scan files through the core: what survives
 * a round trip, what is tolerated and what is refused. Most tests write a good file, alter single
 * lines of it, call forgetRecords and read it back, so that the values checked come from the file.
 * Line numbers in the expected messages count from 1, while the line vectors edited here count
 * from 0. Failed reads differ by kind: a setup leaves the current one alone, results keep the rows
 * before the bad one, and a pre-scan is dropped whole.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CoreScopes.h"
#include "core/storage/FilesFixture.h"
#include "files/SetupFiles.h"
#include "storage/PreScanFile.h"
#include "storage/ResultsFile.h"
#include "storage/SetupBlock.h"
#include "storage/TextFile.h"

namespace tv82 {
namespace {

namespace fs = std::filesystem;

// Adds helpers for recording points and for editing a written file line by line. Temporary files,
// the core, the operator and the surface come from the base fixture.
class SetupFiles : public test::FilesFixture {
protected:
    // A results file with `rows` recorded points, frequency i MHz for point i.
    void recordPoints(int rows)
    {
        // Result rows are used from index 1. The fault flag alternates, 1 for odd points and 0 for
        // even ones, so that a row read into the wrong place shows.
        for (int i = 1; i <= rows; ++i) {
            ResultRecord& record = core.SweepResults[i];
            record.frequencyMHz = static_cast<float>(i);
            record.recordedLevelVolts = 3.0f;
            record.eutFault = static_cast<uint16_t>(i % 2);
            record.channelMax = {1.0f, 2.0f, 3.0f, 4.0f};
            record.channelMin = {0.5f, 1.5f, 2.5f, 3.5f};
        }
        // The writer goes by this counter as well as by the records, so a test can move it
        // afterwards to imitate a run that stopped early.
        core.currentPoint = static_cast<uint16_t>(rows);
    }

    std::vector<std::string> linesOf(const std::string& name) const { return SplitLines(fileText(name)); }

    // Joins with CR LF as the program's writer does, so the lines a test leaves alone stay as they
    // were written.
    void writeLines(const std::string& name, const std::vector<std::string>& lines)
    {
        temp.write(name, JoinLinesCrLf(lines));
    }

    // With none or several warnings it returns a text such as "(2 warnings)", which matches no
    // expected message and puts the count into the failure output.
    std::string onlyWarning() const
    {
        std::vector<std::string> warnings = op.texts("warning");
        return warnings.size() == 1 ? warnings[0] : "(" + std::to_string(warnings.size()) + " warnings)";
    }
};

TEST_F(SetupFiles, AllThreeKindsRoundTripToTheCharacter)
{
    recordPoints(3);
    core.resultsFile.title = "EUT 42";
    core.resultsFile.procedurename = "Procedure 7";
    core.resultsFile.resultnotes[0] = "note one";
    core.resultsFile.resultnotes[9] = "note ten";
    core.preScan[1] = {0.15f, 1234};
    core.preScan[2] = {80.0f, 999};

    ASSERT_TRUE(WriteSetupFile(core, path("a.STP")));
    ASSERT_TRUE(WriteResultsFile(core, path("a.RF")));
    ASSERT_TRUE(WritePreScanFile(core, path("a.PSC")));
    // The number is padded to eight characters, "  12.345", and CR LF brings the line to ten.
    EXPECT_EQ(fileText("a.STP").substr(0, 10), "  12.345\r\n");
    const std::string preScanBytes = fileText("a.PSC");
    // The tail is 31 characters: 2 for the preceding line end, 23 for the number, 4 for ",999" and
    // 2 for the last line end. Starting at the preceding line end pins the whole last entry, 80.0
    // in exponent form.
    EXPECT_EQ(preScanBytes.substr(preScanBytes.size() - 31), "\r\n 8.00000000000000E+0001,999\r\n");

    struct Kind {
        const char* name;
        bool (*read)(Core&, const std::string&);
        bool (*write)(Core&, const std::string&);
    };
    const Kind kinds[] = {
        {"STP", ReadSetupFile, WriteSetupFile},
        {"RF", ReadResultsFile, WriteResultsFile},
        {"PSC", ReadPreScanFile, WritePreScanFile},
    };
    // Each pass forgets the records, reads the file and writes it again under another name. Equal
    // bytes then show that nothing was lost or reformatted on the way.
    for (const Kind& kind : kinds) {
        forgetRecords();
        std::string name = std::string("a.") + kind.name;
        ASSERT_TRUE(kind.read(core, path(name))) << kind.name << ": " << onlyWarning();
        EXPECT_EQ(core.setup.customstepsize, 2.5f) << kind.name;
        EXPECT_EQ(core.setup.customdwelltime, 300) << kind.name;
        EXPECT_EQ(core.setup.testmode, testmode::Custom) << kind.name;
        EXPECT_EQ(core.setup.prescanmode, testmode::Custom) << kind.name;
        EXPECT_EQ(surface.text("Label73"), "CDN M3 0815") << kind.name;
        std::string again = std::string("b.") + kind.name;
        ASSERT_TRUE(kind.write(core, path(again)));
        EXPECT_EQ(fileText(again), fileText(name)) << kind.name;
    }
    // These two checks rest on the pre-scan file, which is read last. Reordering the kinds would
    // change what is in the table here.
    EXPECT_EQ(core.preScan.preScanCount, 2);
    EXPECT_TRUE(surface.enabled("Button15"));
}

TEST_F(SetupFiles, AResultsFileBringsBackTitleNotesAndRows)
{
    recordPoints(3);
    core.resultsFile.title = "EUT 42";
    core.resultsFile.resultnotes[4] = "note five";
    ASSERT_TRUE(WriteResultsFile(core, path("r.RF")));
    forgetRecords();

    ASSERT_TRUE(ReadResultsFile(core, path("r.RF")));
    EXPECT_EQ(core.resultsFile.title, "EUT 42");
    EXPECT_EQ(surface.text("Label15"), "EUT 42");
    EXPECT_EQ(core.resultsFile.resultnotes[4], "note five");
    EXPECT_EQ(core.currentPoint, 3);
    EXPECT_EQ(core.SweepResults[2].frequencyMHz, 2.0f);
    EXPECT_EQ(core.SweepResults[3].eutFault, 1);
    EXPECT_EQ(core.SweepResults[3].channelMin[3], 3.5f);
    // The row after the last recorded one stays empty, so the read stops at the third.
    EXPECT_EQ(core.SweepResults[4].frequencyMHz, 0.0f);
}

TEST_F(SetupFiles, FilesWithLfLineEndsAndSemicolonsReadTheSame)
{
    recordPoints(2);
    ASSERT_TRUE(WriteResultsFile(core, path("r.RF")));
    std::string text = fileText("r.RF");
    std::string lf;
    for (char c : text) {
        if (c != '\r') lf += c;
    }
    // Semicolons in the rows only: the setup block keeps its text.
    size_t rows = lf.find("FREQUENCY");
    // Moves on to the end of the heading line, so that only the rows after it get semicolons.
    rows = lf.find('\n', rows);
    for (size_t i = rows; i < lf.size(); ++i) {
        if (lf[i] == ',') lf[i] = ';';
    }
    temp.write("lf.RF", lf);
    forgetRecords();

    ASSERT_TRUE(ReadResultsFile(core, path("lf.RF"))) << onlyWarning();
    EXPECT_EQ(core.currentPoint, 2);
    ASSERT_TRUE(WriteResultsFile(core, path("again.RF")));
    // Reading accepts both forms but writing knows one: the copy is back to commas and CR LF, byte
    // for byte as the original.
    EXPECT_EQ(fileText("again.RF"), text);
}

TEST_F(SetupFiles, ResultsFilesWithoutRowsOrWithoutFinish)
{
    core.currentPoint = 0;
    core.resultsFile.resultnotes[0] = "kept";
    ASSERT_TRUE(WriteResultsFile(core, path("empty.RF")));
    EXPECT_EQ(linesOf("empty.RF").size(), 124u);
    // Leaves five points in memory, so that the zero below must come from loading the empty file.
    recordPoints(5);
    ASSERT_TRUE(ReadResultsFile(core, path("empty.RF")));
    EXPECT_EQ(core.currentPoint, 0);

    recordPoints(2);
    ASSERT_TRUE(WriteResultsFile(core, path("nofinish.RF")));
    std::vector<std::string> lines = linesOf("nofinish.RF");
    lines.erase(lines.begin() + 122);  // "finish"
    writeLines("nofinish.RF", lines);
    forgetRecords();
    ASSERT_TRUE(ReadResultsFile(core, path("nofinish.RF")));
    // Without "finish" the file is still accepted, but its rows are not taken. The notes and the
    // setup, which stand before it, are.
    EXPECT_EQ(core.currentPoint, 0);
    EXPECT_EQ(core.resultsFile.resultnotes[0], "kept");
    EXPECT_EQ(core.setup.customdwelltime, 300);
}

TEST_F(SetupFiles, MoreThan2000RowsStopAtTheTableEnd)
{
    recordPoints(2);
    ASSERT_TRUE(WriteResultsFile(core, path("big.RF")));
    std::vector<std::string> lines = linesOf("big.RF");
    // Keeps everything up to the heading and drops the two recorded rows, to be replaced by
    // generated ones.
    lines.resize(124);
    for (int i = 1; i <= ResultCapacity + 5; ++i) {
        ResultRecord record;
        record.frequencyMHz = static_cast<float>(i);
        lines.push_back(ResultRowText(record));
    }
    writeLines("big.RF", lines);
    forgetRecords();

    EXPECT_FALSE(ReadResultsFile(core, path("big.RF")));
    EXPECT_EQ(onlyWarning(),
              "Cannot read file \"" + path("big.RF") + "\": line 2125: more than 2000 result rows.");
    // The read fails, yet the 2000 rows that fitted stay loaded.
    EXPECT_EQ(core.currentPoint, ResultCapacity);
    EXPECT_EQ(core.SweepResults[ResultCapacity].frequencyMHz, 2000.0f);
    // Row 0 is not part of the results, so a surplus row must not wrap round into it.
    EXPECT_EQ(core.SweepResults[0].frequencyMHz, 0.0f);
}

TEST_F(SetupFiles, ABadRowKeepsTheRowsBeforeIt)
{
    recordPoints(3);
    ASSERT_TRUE(WriteResultsFile(core, path("bad.RF")));
    std::vector<std::string> lines = linesOf("bad.RF");
    lines[125] = "  2.00,  3.00,70000,";
    writeLines("bad.RF", lines);
    forgetRecords();

    EXPECT_FALSE(ReadResultsFile(core, path("bad.RF")));
    EXPECT_EQ(onlyWarning(),
              "Cannot read file \"" + path("bad.RF") + "\": line 126: the EUT field is outside 0 to 65535.");
    // Reading stops at the bad row: the good third row after it is not taken either.
    EXPECT_EQ(core.currentPoint, 1);
    EXPECT_EQ(core.setup.customdwelltime, 300);  // the setup before the rows was read
}

TEST_F(SetupFiles, FilesThatCannotBeReadChangeNothing)
{
    std::vector<std::string> block;
    WriteSetupBlock(block, core.setup, core.ansettings);
    block[40] = "twelve";
    writeLines("bad.STP", block);
    fs::create_directories(temp.path() / "folder.STP");
    // Set after the block was written, so this value is in none of the files and any stored value
    // would replace it.
    core.setup.Currentfreq = 55.0f;

    struct Case {
        const char* name;
        const char* problem;
    };
    const Case cases[] = {
        {"missing.STP", "No such file or directory"},
        {"folder.STP", "it is a folder, not a file"},
        {"bad.STP", "line 41: \"twelve\" does not start with a number"},
    };
    for (const Case& c : cases) {
        // The operator's record adds up, and onlyWarning needs exactly one warning for this case.
        op.clear();
        EXPECT_FALSE(ReadSetupFile(core, path(c.name)));
        EXPECT_EQ(onlyWarning(), "Cannot read file \"" + path(c.name) + "\": " + c.problem + ".");
        EXPECT_EQ(core.setup.Currentfreq, 55.0f) << c.name;
    }
}

TEST_F(SetupFiles, ALoadedSetupShowsItsModeAndExactlyTheLoadedCustomTable)
{
    ASSERT_TRUE(WriteSetupFile(core, path("s.STP")));
    // Fills the first five rows with stale text. Rows 1 and 2 must be overwritten and rows 3 to 5
    // blanked, because the loaded table has no entries there.
    for (int row = 1; row <= 5; ++row) {
        surface.setCell("StringGrid1", 0, row, "99.000");
        surface.setCell("StringGrid1", 1, row, "9.9");
    }
    // Mode and panel start different from the file's, so what is shown afterwards must follow from
    // loading.
    core.setup.testmode = testmode::Standard;
    surface.setVisible("Custompanel", false);

    ASSERT_TRUE(ReadSetupFile(core, path("s.STP")));
    EXPECT_TRUE(surface.visible("Custompanel"));
    EXPECT_EQ(surface.text("Label16"), "CUSTOM SETTINGS");
    EXPECT_EQ(surface.cell("StringGrid1", 0, 1), "0.150");
    EXPECT_EQ(surface.cell("StringGrid1", 1, 2), "10.00");
    for (int row = 3; row <= 5; ++row) EXPECT_EQ(surface.cell("StringGrid1", 0, row), "") << row;
    // Entry 30 keeps its row after the gap: the custom table is not compacted, unlike the pre-scan
    // entries.
    EXPECT_EQ(surface.cell("StringGrid1", 0, 30), "230.000");
    // A conventional setup with its pre-scan mode, but no pre-scan entries to replay.
    EXPECT_FALSE(surface.enabled("Button15"));
    EXPECT_FALSE(surface.enabled("Button1"));
}

TEST_F(SetupFiles, PreScanFilesLeaveOutEmptyEntriesAndLoadCompacted)
{
    core.preScan[1] = {0.15f, 100};
    core.preScan[3] = {0.2f, 200};
    core.preScan[7] = {0.3f, 300};
    ASSERT_TRUE(WritePreScanFile(core, path("p.PSC")));
    // One line for each used entry after the setup block; the gaps at 2 and 4 to 6 take none.
    EXPECT_EQ(linesOf("p.PSC").size(), size_t{SetupBlockLineCount + 3});
    forgetRecords();

    ASSERT_TRUE(ReadPreScanFile(core, path("p.PSC")));
    EXPECT_EQ(core.preScan.preScanCount, 3);
    // Entries 1, 3 and 7 return as 1, 2 and 3, so 0.2 MHz moves from 3 to 2 and the drive value
    // 300 from 7 to 3.
    EXPECT_EQ(core.preScan[2].frequencyMHz, 0.2f);
    EXPECT_EQ(core.preScan[3].driveValue, 300);

    core.preScan = PreScanTable{};
    ASSERT_TRUE(WritePreScanFile(core, path("none.PSC")));
    // A leftover entry in memory. Loading a file without entries must bring the count back to 0.
    core.preScan[1] = {1.0f, 1};
    core.preScan.preScanCount = 1;
    ASSERT_TRUE(ReadPreScanFile(core, path("none.PSC")));
    EXPECT_EQ(core.preScan.preScanCount, 0);
}

TEST_F(SetupFiles, APreScanEntryThatCannotBeAMeasurementRefusesTheFileNamingItsLine)
{
    // The sample setup's pre-scan ran in Custom mode over its table, 0.15 to 230 MHz.
    core.preScan[1] = {0.15f, 100};
    ASSERT_TRUE(WritePreScanFile(core, path("p.PSC")));
    const std::vector<std::string> good = linesOf("p.PSC");
    const std::pair<const char*, std::string> cases[] = {
        {"100,70000", "line 107: the drive value is outside 0 to 65535"},
        {"1;2,7", "line 107: the frequency is not a number"},
        {"0,500",
         "line 107: the frequency 0 MHz lies outside the frequencies the instrument is tested at, 0.09 to "
         "500 MHz"},
        {"600,500",
         "line 107: the frequency 600 MHz lies outside the frequencies the instrument is tested at, "
         "0.09 to 500 MHz"},
        {"1e30,500",
         "line 107: the frequency 1e+30 MHz lies outside the frequencies the instrument is tested at, "
         "0.09 to 500 MHz"},
    };
    for (const auto& [line, problem] : cases) {
        op.clear();
        std::vector<std::string> lines = good;
        // A good entry ahead of the bad one, so that there is something half-read to throw away.
        lines.push_back("100,500");
        lines.push_back(line);
        writeLines("p.PSC", lines);
        EXPECT_FALSE(ReadPreScanFile(core, path("p.PSC")));
        EXPECT_EQ(onlyWarning(), "Cannot read file \"" + path("p.PSC") + "\": " + problem + ".");
        // A half-read pre-scan is not left to run.
        EXPECT_FALSE(surface.enabled("Button15")) << line;
        EXPECT_EQ(core.setup.prescanmode, 0) << line;
        EXPECT_EQ(core.preScan.preScanCount, 0) << line;
        EXPECT_EQ(core.preScan[1].frequencyMHz, 0.0f) << line;
    }
}

TEST_F(SetupFiles, AResultsFileHoldsOnlyThePointsThatWereRecorded)
{
    // Before any run the table is empty, though the point counter stands at 1.
    core.currentPoint = 1;
    ASSERT_TRUE(WriteResultsFile(core, path("empty.RF")));
    // rfind with position 0 tests whether the line starts with the word. The heading being last
    // means that no row follows it.
    EXPECT_EQ(linesOf("empty.RF").back().rfind("FREQUENCY", 0), 0u);

    // A run ended on its third point before measuring it.
    recordPoints(2);
    // Moves the counter to a point whose record is still empty. That point is left out of the
    // file, so two rows come back, not three.
    core.currentPoint = 3;
    ASSERT_TRUE(WriteResultsFile(core, path("two.RF")));
    forgetRecords();
    ASSERT_TRUE(ReadResultsFile(core, path("two.RF")));
    EXPECT_EQ(core.currentPoint, 2);
}

TEST_F(SetupFiles, ASetupWhoseCustomLevelIsAboveTheMostTheFieldTakesIsShownAsLoaded)
{
    std::vector<std::string> block;
    WriteSetupBlock(block, core.setup, core.ansettings);
    block[25] = "    21.0";  // custom entry 1's level
    writeLines("hot.STP", block);
    // An out-of-range value is not a read error: the call succeeds, the value is kept and shown,
    // and a warning names it.
    EXPECT_TRUE(ReadSetupFile(core, path("hot.STP")));
    EXPECT_EQ(onlyWarning(),
              "File \"" + path("hot.STP") +
                  "\" is loaded as it stands, but line 26: the level of custom entry 1 is 21, not at "
                  "least 0 and below 20. No test starts while a value it runs with lies outside its "
                  "range.");
    EXPECT_EQ(core.setup.customtable[1].level, 21.0f);
    EXPECT_EQ(surface.cell("StringGrid1", 1, 1), "21.00");
}

TEST_F(SetupFiles, AFailingWriteLeavesThePreviousFileIntact)
{
    ASSERT_TRUE(WriteResultsFile(core, path("keep.RF")));
    const std::string previous = fileText("keep.RF");
    // Gives the second write other and longer content, so that a replaced or partly written file
    // would differ from the first.
    recordPoints(50);

    // Writes past a few bytes fail, as on a full disk.
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
    // Passing the size limit raises SIGXFSZ, which by default ends the process. Once it is
    // ignored, the write call fails with an error that the writer can report.
    auto originalHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = original;
    // Lowers the soft limit only. The hard limit stays, so the process may raise the soft one
    // again without privileges.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, because the limit and the signal handler must be
    // restored before anything else writes to a file.
    bool written = WriteResultsFile(core, path("keep.RF"));
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, originalHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(fileText("keep.RF"), previous);
    // Compares the beginning only, as the rest of the message is the reason for the failure.
    EXPECT_EQ(onlyWarning().rfind("Cannot write file \"" + path("keep.RF") + "\": ", 0), 0u) << onlyWarning();
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(temp.path())) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);  // no temporary file left behind
}

}  // namespace
}  // namespace tv82
