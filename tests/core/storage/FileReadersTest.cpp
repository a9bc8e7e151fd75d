// What every file the program loads does with what an operator's files may hold: a
// setup value outside its field's range, a pre-scan entry with a drive of 0 or off the
// sweep, blank lines, a CDN data file without rows, a settings file with lines that are
// no setting. Each is loaded (with one warning naming the lines) or refused (naming the
// line), and the program's own files always read back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AdapterSetting.h"
#include "app/CalibrationOfCore.h"
#include "app/CoreScopes.h"
#include "app/InstrumentTimeoutSetting.h"
#include "calibration/CdnControls.h"
#include "calibration/LoadCdn.h"
#include "core/storage/FilesFixture.h"
#include "files/SetupFiles.h"
#include "storage/PreScanFile.h"
#include "storage/ResultsFile.h"
#include "storage/SettingsFile.h"
#include "storage/SetupBlock.h"
#include "storage/TextFile.h"

namespace tv82 {
namespace {

// Selects the reader that load() runs and the name and folder under which the text is written.
enum class Kind { Setup, Results, PreScan, Cdn, Settings };

const std::string OutOfRangeEnd = " No test starts while a value it runs with lies outside its range.";
const std::string CdnHeaders =
    "Enhanced CDN\r\nName,E1234\r\nSerial,0567\r\nType,M3\r\nCalibrated,today\r\nFeedback volts\r\n"
    "MHz,3,5.4,10,18\r\n";
const std::string NoRows =
    "it holds no characteristic rows (from line 8 on: the frequency and the outputs at 3, 5.4, 10 and 18 V)";

// The warnings of a file taken with notes and of a file refused; "@" stands for its path.
std::string Loaded(const std::string& notes)
{
    // The closing full stop is added here; a case with OutOfRangeEnd appends it after that, which
    // is why that text begins with a blank.
    return "File \"@\" is loaded as it stands, but " + notes + ".";
}

std::string Refused(const std::string& problem)
{
    return "Cannot read file \"@\": " + problem + ".";
}

// Builds valid file texts from the sample setup and lets a case replace single lines by number. A
// case thus differs from a readable file only in the lines it names, and those numbers are the
// ones expected in the warning.
class FileReaders : public test::FilesFixture {
protected:
    // The setup block of the sample setup with line n (from 1) replaced.
    std::vector<std::string> block(const std::vector<std::pair<int, std::string>>& replaced = {}) const
    {
        std::vector<std::string> lines;
        WriteSetupBlock(lines, test::SampleSetup(), test::SampleChannels());
        for (const auto& [line, text] : replaced) lines[static_cast<size_t>(line - 1)] = text;
        return lines;
    }

    std::string results(const std::vector<std::pair<int, std::string>>& replaced = {}) const
    {
        ResultTable rows;
        rows[1] = ResultRecord{};
        rows[1].frequencyMHz = 0.15f;
        rows[1].recordedLevelVolts = 3.0f;
        std::vector<std::string> lines =
            ResultsFileLines(ResultsFileHeader{"10:15  3 Mar 2025", "T", "P", {}}, test::SampleSetup(),
                             test::SampleChannels(), rows, 1);
        for (const auto& [line, text] : replaced) lines[static_cast<size_t>(line - 1)] = text;
        return JoinLinesCrLf(lines);
    }

    // The sample setup's pre-scan ran over its Custom table, 0.15 to 230 MHz.
    std::string preScan(const std::string& entries) const { return JoinLinesCrLf(block()) + entries; }

    // Loads the text as a file of the kind; whether it was taken, and where it lies.
    bool load(Kind kind, const std::string& text, std::string& where)
    {
        switch (kind) {
            case Kind::Setup:
                where = temp.write("f.STP", text).string();
                return ReadSetupFile(core, where);
            case Kind::Results:
                where = temp.write("f.RF", text).string();
                return ReadResultsFile(core, where);
            case Kind::PreScan:
                where = temp.write("f.PSC", text).string();
                // The cases share one core, so entries of an earlier pre-scan are dropped before
                // the next file is read.
                core.runs.ClearPreScan();
                return ReadPreScanFile(core, where);
            case Kind::Cdn:
                where = temp.write("data/E1234-0567.txt", text).string();
                // This reader gets a bare file name and finds it in the system data folder, which
                // the fixture sets to "data/". The text must be written there.
                return LoadCdn(core, "E1234-0567.txt");
            case Kind::Settings:
                where = temp.write("config/TV82.INI", text).string();
                // Loading settings gives no verdict to pass on, so this kind counts as loaded and
                // its cases rest on the warning and the resulting values.
                LoadSettings(core);
                return true;
        }
        return false;
    }
};

TEST_F(FileReaders, EachCaseLoadsWithItsWarningOrIsRefusedNamingTheLine)
{
    struct Case {
        const char* name;
        Kind kind;
        std::string text;
        bool loads;
        std::string warning;  // "@" stands for the file's path; empty: no warning at all
        // Does nothing unless a case supplies a check, so the loop can call it without testing for
        // an empty function.
        std::function<void(const Core&)> check = [](const Core&) {};
        // The least frequency the instrument is tested at while the case runs. Only the results
        // file case raises it, to 29.97 MHz, which puts stored values such as 12.345 MHz out of
        // range.
        float minfrequency = 0.09f;
    };
    const std::string settingsFolder = temp.folder() + "kept/";
    const Case cases[] = {
        {"a single frequency the step buttons took to 510 MHz", Kind::Setup,
         JoinLinesCrLf(block({{1, " 510.000"}})), true,
         Loaded("line 1: the single frequency is 510, not at least 0.09 and at most 500") + OutOfRangeEnd,
         [](const Core& c) { EXPECT_EQ(c.setup.Currentfreq, 510.0f); }},
        {"a custom level above the most the grid takes", Kind::Setup,
         JoinLinesCrLf(block({{26, "    21.0"}})), true,
         Loaded("line 26: the level of custom entry 1 is 21, not at least 0 and below 20") + OutOfRangeEnd,
         [](const Core& c) { EXPECT_EQ(c.setup.customtable[1].level, 21.0f); }},
        {"a line that does not convert", Kind::Setup, JoinLinesCrLf(block({{9, "three"}})), false,
         Refused("line 9: \"three\" does not start with a whole number")},
        {"an EUT choice the panel does not offer", Kind::Setup, JoinLinesCrLf(block({{12, "7"}})), false,
         Refused("line 12: the EUT Prompt choice is 7, not at least 0 and at most 2")},
        {"a results file made where 0.09 MHz was the least, read where it is 29.97 MHz", Kind::Results,
         results(), true,
         Loaded("line 9: the single frequency is 12.345, not at least 29.97 and at most 500; "
                "line 14: the start frequency is 0.15, not above 29.97 and at most 500; "
                "line 33: the frequency of custom entry 1 is 0.15, not above 29.97 and below 500") +
             OutOfRangeEnd,
         [](const Core& c) {
             // The measured row is kept although its 0.15 MHz lies below the 29.97 MHz limit of
             // this case.
             EXPECT_EQ(c.currentPoint, 1);
             EXPECT_EQ(c.SweepResults[1].frequencyMHz, 0.15f);
         },
         29.97f},
        {"a results row too long to split", Kind::Results, results({{125, std::string(300, '1')}}), false,
         Refused("line 125: the row is longer than 254 characters")},
        {"a pre-scan that ended on a drive of 0", Kind::PreScan, preScan("100,500\r\n150,0\r\n"), true,
         Loaded("line 106: the drive value is 0: the instrument did not level at 150 MHz, and TEST does "
                "not run over these values until the pre-scan is run again"),
         [](const Core& c) {
             // The entry with drive 0 still counts and stays in the table; the warning says what
             // it means for TEST.
             EXPECT_EQ(c.preScan.preScanCount, 2);
             EXPECT_EQ(c.preScan[2].driveValue, 0);
         }},
        {"entries outside the sweep of the file's setup", Kind::PreScan,
         preScan("0.1,400\r\n100,500\r\n240,600\r\n"), true,
         Loaded("line 105: the frequency 0.1 MHz lies outside the sweep of the file's setup, 0.15 to 230 "
                "MHz; line 107: the frequency 240 MHz lies outside the sweep of the file's setup, 0.15 to "
                "230 MHz"),
         [](const Core& c) { EXPECT_EQ(c.preScan.preScanCount, 3); }},
        {"an entry the instrument is not tested at", Kind::PreScan, preScan("100,500\r\n600,500\r\n"), false,
         Refused("line 106: the frequency 600 MHz lies outside the frequencies the instrument is tested "
                 "at, 0.09 to 500 MHz")},
        {"blank lines among the entries and a trailing line end", Kind::PreScan,
         preScan("100,500\r\n\r\n  \r\n150,600\r\n\r\n"), true, "",
         [](const Core& c) {
             // Five lines follow the setup block but only two are entries, so blank lines neither
             // count nor leave gaps in the table.
             EXPECT_EQ(c.preScan.preScanCount, 2);
             EXPECT_EQ(c.preScan[2].frequencyMHz, 150.0f);
         }},
        {"an empty CDN data file", Kind::Cdn, "", false, Refused(NoRows)},
        {"a CDN data file of its headers alone", Kind::Cdn, CdnHeaders, false, Refused(NoRows)},
        {"a CDN data file with carriage returns alone for line ends", Kind::Cdn,
         "Enhanced CDN\rName,E1234\rSerial,0567\r4\r5\r6\r7\r10,1,2,3,4\r", false,
         Refused(NoRows + "; its lines end with a carriage return alone, not CR LF")},
        {"blank lines in a CDN data file", Kind::Cdn,
         CdnHeaders + "10,1,2,3,4\r\n\r\n \r\n20,2,3,4,5\r\n\r\n", true, "",
         [](const Core& c) {
             EXPECT_EQ(c.transducer.rowCount, 2);
             EXPECT_EQ(c.transducer.rows[2].frequencyMHz, 20.0f);
         }},
        {"a CDN row whose frequency does not rise", Kind::Cdn, CdnHeaders + "10,1,2,3,4\r\n10,2,3,4,5\r\n",
         false, Refused("line 9: the frequency 10 MHz is not above the frequency of the row before"),
         [](const Core& c) { EXPECT_EQ(c.transducer.rowCount, 0); }},
        {"a CDN row that does not convert", Kind::Cdn, CdnHeaders + "10,1,2,3,4\r\n20,1,2,3\r\n", false,
         Refused("line 9: the output at 18 V (field 5) is not a number")},
        {"a settings file with carriage returns alone, binary bytes, a NUL and a cut line", Kind::Settings,
         "[Data]\rresultspath=" + settingsFolder + "\r\x01\x02\xff\x89PNG\rstddwelltime=7\r" +
             std::string("dwell\0time=9\r", 13) + "[Link]\rinstrumenttimeout=45\rresultsp",
         true,
         "The settings file \"@\" has lines that are not settings (lines 3, 5, 8). They are ignored; "
         "the other lines are read.",
         [settingsFolder](const Core& c) {
             EXPECT_EQ(c.settings.resultspath, settingsFolder);
             EXPECT_EQ(c.setup.stddwelltime, 7);
         }},
        {"a settings file with a run of lines that are no setting", Kind::Settings,
         "[Data]\r\nthe\r\nnotes\r\nhere\r\n; a comment\r\n# and another\r\n\r\n[Link]\r\none more\r\n", true,
         "The settings file \"@\" has lines that are not settings (lines 2 to 4, 9). They are ignored; "
         "the other lines are read."},
    };
    // The cases run in order on the same core, and some depend on it: the CDN file with two rows
    // comes just before the one whose frequency does not rise, so a row count of 0 there shows
    // that a refused file also clears the rows loaded earlier.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        op.clear();
        // Set for each case, or the 29.97 MHz of one would carry over into those after it.
        core.limits.minfrequency = c.minfrequency;
        std::string where;
        EXPECT_EQ(load(c.kind, c.text, where), c.loads);
        std::string expected = c.warning;
        // The path is known only once load() has written the file, so it goes in for the first "@"
        // now.
        if (size_t at = expected.find('@'); at != std::string::npos) expected.replace(at, 1, where);
        // The whole list is compared: a second warning fails the case, as does a warning where
        // none is expected.
        EXPECT_EQ(op.texts("warning"), expected.empty() ? std::vector<std::string>{} : std::vector{expected});
        c.check(core);
    }
}

TEST_F(FileReaders, TheKeysOfASettingsFileWithBareCarriageReturnsAreAllRead)
{
    // Both keys stand in a file without a single line feed. A reader that splits at line feeds
    // alone would see one long line and find neither.
    temp.write("config/TV82.INI", "[Link]\radapterlibrary=/opt/lib.so\rinstrumenttimeout=45\r");
    EXPECT_EQ(AdapterLibrarySetting(core.storageLocations), "/opt/lib.so");
    EXPECT_EQ(InstrumentTimeoutSetting(core.storageLocations, op), 45);
    EXPECT_TRUE(op.texts("warning").empty());
}

TEST_F(FileReaders, FilesTheProgramWritesReadBackWhateverTheySayAndWhereverTheyAreRead)
{
    // The single step buttons take the frequency past 500 MHz; a table entry may hold a
    // drive of 0 where the pre-scan ended.
    core.setup.Currentfreq = 510.0f;
    // Level 21 is above what the grid takes, so the setup holds two values out of range, and both
    // must survive the round trip.
    core.setup.customtable[3] = {12.5f, 21.0f};
    core.SweepResults[1].frequencyMHz = 10.0f;
    core.currentPoint = 1;
    core.preScan[1] = {100.0f, 900};
    // The reader keeps an entry with drive 0, as the case table shows, so the count of 1 expected
    // below means that the writer leaves this one out.
    core.preScan[2] = {200.0f, 0};
    core.preScan.preScanCount = 2;
    ASSERT_TRUE(WriteSetupFile(core, path("own.STP")));
    ASSERT_TRUE(WriteResultsFile(core, path("own.RF")));
    ASSERT_TRUE(WritePreScanFile(core, path("own.PSC")));
    // Kept to compare with the setup written again after reading.
    const std::string setupText = fileText("own.STP");

    // Read here and on an instrument tested from 29.97 MHz.
    for (const float minfrequency : {0.09f, 29.97f}) {
        SCOPED_TRACE(minfrequency);
        // Without this the checks could pass on values still in memory from before the files were
        // written. It also empties the warnings, so those examined below belong to this round.
        forgetRecords();
        core.limits.minfrequency = minfrequency;
        EXPECT_TRUE(ReadSetupFile(core, path("own.STP")));
        EXPECT_EQ(core.setup.Currentfreq, 510.0f);
        EXPECT_EQ(core.setup.customtable[3].level, 21.0f);
        EXPECT_TRUE(ReadResultsFile(core, path("own.RF")));
        EXPECT_EQ(core.currentPoint, 1);
        EXPECT_TRUE(ReadPreScanFile(core, path("own.PSC")));
        EXPECT_EQ(core.preScan.preScanCount, 1) << "the levelled entry only";
        // Warnings about values out of range are expected here; only a refusal is a failure.
        for (const std::string& warning : op.texts("warning"))
            EXPECT_EQ(warning.find("Cannot read"), std::string::npos) << warning;
        // Written after all three files have been read, each of which carries a setup, so equal
        // text shows that none of them altered a value on the way.
        ASSERT_TRUE(WriteSetupFile(core, path("again.STP")));
        EXPECT_EQ(fileText("again.STP"), setupText);
    }
}

}  // namespace
}  // namespace tv82
