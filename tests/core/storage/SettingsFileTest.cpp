/*
 * Runs loads and saves of the settings against a real file in a temporary folder. A test writes
 * the file or leaves it absent, calls LoadSettings, changes the records, calls SaveSettings, and
 * then looks at the file text, the records, the screen state and the operator's warnings. The
 * fixture owns all of these and lends them to each call through scope(). A load has to come before
 * a save, which is refused otherwise. A missing key, text that does not parse and a number out of
 * range are handled differently, and the tests keep the three apart.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/ShowLoadedSettings.h"
#include "storage/SettingsFile.h"
#include "storage/TextFile.h"
#include "support/ScriptedOperator.h"
#include "support/TempFolder.h"

namespace tv82 {
namespace {

namespace fs = std::filesystem;

// The keys of a file written from scratch, in the order a save writes them.
std::vector<std::string> SaveOrder()
{
    // These 31 single keys are followed by four numbered groups, 31 + 40 + 80 + 60 + 16 = 227 keys
    // in all. The list is compared in order, so a key added to the save has to be added here at
    // the same position.
    std::vector<std::string> keys = {
        "bordercolor",    "gridcolor",    "screencolor",     "limitcolor",   "achievecolor", "pscancolor",
        "setpointcolor",  "serialnumber", "plotrange",       "userdatapath", "Currentfreq",  "startlevel",
        "endlevel",       "steplevel",    "singledwelltime", "startfreq",    "endfreq",      "stepsize",
        "customstepsize", "stddwelltime", "customdwelltime", "setpoint",     "totaltime",    "promptindex",
        "statusindex",    "singlelevel",  "plustol",         "minustol",     "resultspath",  "activeaux",
        "modulation"};
    for (int n = 1; n <= 20; ++n) {
        keys.push_back("filename" + std::to_string(n));
        keys.push_back("Serial" + std::to_string(n));
    }
    // The keys of one entry stay together: stdfilename1, stdserial1, stdmaxfreq1, stdminfreq1,
    // then stdfilename2.
    for (int n = 1; n <= 20; ++n) {
        for (const char* key : {"stdfilename", "stdserial", "stdmaxfreq", "stdminfreq"})
            keys.push_back(key + std::to_string(n));
    }
    for (int n = 1; n <= 30; ++n) {
        keys.push_back("cdtfreq" + std::to_string(n));
        keys.push_back("cdtlevel" + std::to_string(n));
    }
    for (int n = 1; n <= 4; ++n) {
        for (const char* key : {"aname", "highthresh", "lowthresh", "color"})
            keys.push_back(key + std::to_string(n));
    }
    return keys;
}

// Holds the records that a load fills and a save reads, together with the screen and the operator
// they report to. The paths in locations are built from temp, so temp has to stay declared before
// it.
class SettingsFile : public ::testing::Test {
public:
    test::TempFolder temp;
    StorageLocations locations{temp.path() / "config" / "TV82.INI", temp.folder() + "docs/"};
    SystemSettings settings;
    TestSetup setup;
    EutChannels ansettings{};
    uint8_t activeBits = 0;
    CdnList standardList;
    CdnList enhancedList;
    Surface surface;
    test::ScriptedOperator op;

    // A new bundle is made for each call, but it refers to the fixture's members, which is why a
    // test can change a record between two calls and see the effect of a load in its own fields.
    SettingsOnScreen scope()
    {
        return SettingsOnScreen{
            {settings, setup, ansettings, activeBits, standardList, enhancedList, locations, op}, surface};
    }
    // Forgets everything loaded, as a fresh start of the program would.
    void resetRecords()
    {
        // The locations and the surface are left as they are: the next load must find the file
        // just written, and ticks on the screen last until a load changes them.
        settings = {};
        setup = {};
        ansettings = {};
        activeBits = 0;
        standardList = {};
        enhancedList = {};
        op.clear();
    }
    // Replaces the whole file, so any key not given in `lines` is missing for the next load.
    void writeData(const std::string& lines) { temp.write("config/TV82.INI", "[Data]\r\n" + lines); }
    std::string fileText() const { return test::TempFolder::read(locations.settingsFile); }
    std::vector<std::string> fileLines() const { return SplitLines(fileText()); }
    // Compares whole lines. "filename1=" therefore matches only an entry with an empty value, not
    // one that has text after the sign.
    bool fileHasLine(const std::string& line) const
    {
        for (const std::string& l : fileLines())
            if (l == line) return true;
        return false;
    }
    std::string resultsDefault() const
    {
        return locations.documentsFolder + "Corvane Divirozoduv Ltd/TALV-8-2/Results/";
    }
    std::string userDataDefault() const
    {
        return locations.documentsFolder + "Corvane Divirozoduv Ltd/TALV-8-2/User Apps Data/";
    }
};

// With no file the load gives no warning, fills in the defaults and makes both working folders.
TEST_F(SettingsFile, AMissingFileGivesTheDefaultsAndCreatesTheWorkingFolders)
{
    setup.promptindex = 2;  // keys without a default of their own keep what they held
    setup.singlelevel = 4.5f;
    LoadSettings(scope());

    EXPECT_TRUE(op.shown.empty());
    EXPECT_EQ(settings.bordercolor, 16776960u);
    EXPECT_EQ(settings.gridcolor, 16711680u);
    EXPECT_EQ(settings.limitcolor, 4227327u);
    EXPECT_EQ(settings.achievecolor, 0u);
    EXPECT_EQ(settings.setpointcolor, 255u);
    EXPECT_EQ(settings.pscancolor, 8421376u);
    EXPECT_EQ(settings.serialnumber, "Unknown");
    EXPECT_EQ(settings.PlotRange, 10u);
    EXPECT_EQ(setup.Currentfreq, 100.0f);
    EXPECT_EQ(setup.startlevel, 0.0f);
    EXPECT_EQ(setup.endlevel, 10.0f);
    EXPECT_EQ(setup.steplevel, 1.0f);
    EXPECT_EQ(setup.singledwelltime, 1);
    EXPECT_EQ(setup.startfreq, 100.0f);
    EXPECT_EQ(setup.endfreq, 120.0f);
    EXPECT_EQ(setup.stepsize, 1.0f);
    EXPECT_EQ(setup.customstepsize, 1.0f);
    EXPECT_EQ(setup.stddwelltime, 1);
    EXPECT_EQ(setup.customdwelltime, 1);
    EXPECT_EQ(setup.setpoint, 1.0f);
    EXPECT_EQ(setup.totaltime, 10);
    EXPECT_EQ(setup.promptindex, 2);
    EXPECT_EQ(setup.statusindex, 0);
    EXPECT_EQ(setup.singlelevel, 4.5f);
    EXPECT_EQ(setup.modulation, 0);
    for (int n = 1; n <= CustomEntries; ++n) {
        EXPECT_EQ(setup.customtable[static_cast<size_t>(n)].frequency, 100.0f);
        EXPECT_EQ(setup.customtable[static_cast<size_t>(n)].level, 1.0f);
    }
    // Channel keys count from 1 while the array starts at 0, so "Chan1" is ansettings[0]. The
    // custom table above is indexed by its own entry number instead.
    for (int n = 1; n <= 4; ++n) {
        const EutChannelSettings& channel = ansettings[static_cast<size_t>(n - 1)];
        EXPECT_EQ(channel.name, "Chan" + std::to_string(n));
        EXPECT_EQ(channel.highThreshold, 3.0f);
        EXPECT_EQ(channel.lowThreshold, 2.0f);
        EXPECT_EQ(channel.colour, 65280u);
    }
    EXPECT_EQ(standardList.count, 0);
    // Channel n has the bit 2 to the power n, so four active channels give 2 + 4 + 8 + 16 = 30 and
    // the lowest bit stays clear.
    EXPECT_EQ(activeBits, 30);
    EXPECT_TRUE(surface.checked("ModulationNone"));
    EXPECT_FALSE(surface.checked("Modulation1kHz"));

    EXPECT_EQ(settings.resultspath, resultsDefault());
    EXPECT_EQ(settings.userdatapath, userDataDefault());
    EXPECT_TRUE(fs::is_directory(resultsDefault()));
    EXPECT_TRUE(fs::is_directory(userDataDefault()));
    EXPECT_FALSE(fs::exists(locations.settingsFile));  // a load never writes
}

TEST_F(SettingsFile, AFileWrittenFromScratchHasTheSaveOrder)
{
    // The load is needed even without a file: it supplies the defaults and permits the save.
    LoadSettings(scope());
    ASSERT_TRUE(SaveSettings(scope()));

    std::string text = fileText();
    std::vector<std::string> lines = SplitLines(text);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "[Data]");
    std::vector<std::string> keys;
    for (size_t i = 1; i < lines.size(); ++i) keys.push_back(lines[i].substr(0, lines[i].find('=')));
    EXPECT_EQ(keys, SaveOrder());

    // Every line ends with CR LF.
    size_t lineFeeds = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') continue;
        ++lineFeeds;
        EXPECT_TRUE(i > 0 && text[i - 1] == '\r');
    }
    // Equal counts mean that the last line has its ending too; without it there would be one line
    // feed fewer than lines.
    EXPECT_EQ(lineFeeds, lines.size());

    // Unused entries are written as well, with an empty name but with numbers: 100 and 200 for a
    // standard CDN, 100 and 1 for a custom entry.
    for (const char* line :
         {"bordercolor=16776960", "screencolor=16777215", "limitcolor=4227327", "serialnumber=Unknown",
          "plotrange=10",         "Currentfreq=100",      "promptindex=0",      "activeaux=30",
          "modulation=0",         "filename1=",           "Serial20=",          "stdfilename1=",
          "stdmaxfreq1=100",      "stdminfreq1=200",      "cdtfreq30=100",      "cdtlevel30=1",
          "aname4=Chan4",         "highthresh1=3",        "lowthresh1=2",       "color1=65280"})
        EXPECT_TRUE(fileHasLine(line)) << line;
    EXPECT_TRUE(fileHasLine("userdatapath=" + userDataDefault()));
    EXPECT_TRUE(fileHasLine("resultspath=" + resultsDefault()));
}

TEST_F(SettingsFile, SavedValuesLoadBackUnchanged)
{
    LoadSettings(scope());
    settings.bordercolor = 0x123456;
    // A stored 0 has to come back as 0 and not be taken for a missing key, whose default is
    // 8421376.
    settings.pscancolor = 0;
    settings.serialnumber = "TALV 0042";
    settings.PlotRange = 1;
    setup.Currentfreq = 29.97f;
    setup.startlevel = 1.5f;
    setup.endlevel = 12.25f;
    setup.steplevel = 0.5f;
    setup.singledwelltime = 7;
    setup.startfreq = 0.15f;
    setup.endfreq = 230.0f;
    setup.stepsize = 1.5f;
    setup.customstepsize = 4.0f;
    setup.stddwelltime = 3;
    setup.customdwelltime = 9;
    setup.setpoint = 10.0f;
    setup.totaltime = 12345;
    setup.promptindex = 2;
    setup.statusindex = 1;
    setup.singlelevel = 0.1f;
    setup.plustol = 0.3f;
    setup.minustol = -0.7f;
    setup.modulation = 4;
    setup.customtable[1] = {0.15f, 3.0f};
    setup.customtable[30] = {80.0f, 10.0f};
    ansettings[0] = {"Video", 7.5f, 0.25f, 0x00FF00FF, true};
    ansettings[2].active = false;
    standardList.slots[1] = {"CDN-M3", "A17", 0.15f, 230.0f};
    standardList.count = 1;
    ASSERT_TRUE(SaveSettings(scope()));
    // The float nearest to 0.1 is 0.10000000149011611..., written here with 15 significant digits.
    // That is more than the 9 a float needs to be read back to the same value, so the comparisons
    // below can ask for equality.
    EXPECT_TRUE(fileHasLine("singlelevel=0.100000001490116"));
    EXPECT_TRUE(fileHasLine("promptindex=2"));
    EXPECT_TRUE(fileHasLine("activeaux=22"));  // channel C inactive: 2 + 4 + 16

    // Copies are taken because resetRecords clears the fixture's own records. Without that reset
    // the checks below would pass even if the load read nothing.
    const SystemSettings savedSettings = settings;
    const TestSetup savedSetup = setup;
    const EutChannels savedChannels = ansettings;
    resetRecords();
    LoadSettings(scope());

    EXPECT_TRUE(op.shown.empty());
    EXPECT_EQ(settings.bordercolor, savedSettings.bordercolor);
    EXPECT_EQ(settings.pscancolor, savedSettings.pscancolor);
    EXPECT_EQ(settings.serialnumber, savedSettings.serialnumber);
    EXPECT_EQ(settings.PlotRange, savedSettings.PlotRange);
    EXPECT_EQ(settings.resultspath, savedSettings.resultspath);
    EXPECT_EQ(settings.userdatapath, savedSettings.userdatapath);
    EXPECT_EQ(setup.Currentfreq, savedSetup.Currentfreq);
    EXPECT_EQ(setup.startlevel, savedSetup.startlevel);
    EXPECT_EQ(setup.endlevel, savedSetup.endlevel);
    EXPECT_EQ(setup.steplevel, savedSetup.steplevel);
    EXPECT_EQ(setup.singledwelltime, savedSetup.singledwelltime);
    EXPECT_EQ(setup.startfreq, savedSetup.startfreq);
    EXPECT_EQ(setup.endfreq, savedSetup.endfreq);
    EXPECT_EQ(setup.stepsize, savedSetup.stepsize);
    EXPECT_EQ(setup.customstepsize, savedSetup.customstepsize);
    EXPECT_EQ(setup.stddwelltime, savedSetup.stddwelltime);
    EXPECT_EQ(setup.customdwelltime, savedSetup.customdwelltime);
    EXPECT_EQ(setup.setpoint, savedSetup.setpoint);
    EXPECT_EQ(setup.totaltime, savedSetup.totaltime);
    EXPECT_EQ(setup.promptindex, 2);
    EXPECT_EQ(setup.statusindex, 1);
    EXPECT_EQ(setup.singlelevel, 0.1f);
    EXPECT_EQ(setup.plustol, savedSetup.plustol);
    EXPECT_EQ(setup.minustol, savedSetup.minustol);
    EXPECT_EQ(setup.modulation, 4);
    EXPECT_TRUE(surface.checked("Modulation1kHz"));
    for (size_t n = 1; n <= CustomEntries; ++n) {
        EXPECT_EQ(setup.customtable[n].frequency, savedSetup.customtable[n].frequency) << n;
        EXPECT_EQ(setup.customtable[n].level, savedSetup.customtable[n].level) << n;
    }
    // The active flags have no keys of their own; they are saved together as the one number
    // checked after this loop.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ansettings[i].name, savedChannels[i].name);
        EXPECT_EQ(ansettings[i].highThreshold, savedChannels[i].highThreshold);
        EXPECT_EQ(ansettings[i].lowThreshold, savedChannels[i].lowThreshold);
        EXPECT_EQ(ansettings[i].colour, savedChannels[i].colour);
    }
    EXPECT_EQ(activeBits, 22);
    ASSERT_EQ(standardList.count, 1);
    EXPECT_EQ(standardList.slots[1].name, "CDN-M3");
    EXPECT_EQ(standardList.slots[1].serial, "A17");
    EXPECT_EQ(standardList.slots[1].minimumFrequencyMHz, 0.15f);
    EXPECT_EQ(standardList.slots[1].maximumFrequencyMHz, 230.0f);
}

TEST_F(SettingsFile, KeysTheProgramDoesNotKnowSurviveASave)
{
    temp.write("config/TV82.INI",
               "; kept comment\r\n"
               "[Data]\r\n"
               "futurekey=abc\r\n"
               "gridcolor=5\r\n"
               "\r\n"
               "[Other]\r\n"
               "x=1\r\n");
    LoadSettings(scope());
    EXPECT_EQ(settings.gridcolor, 5u);
    settings.gridcolor = 6;
    ASSERT_TRUE(SaveSettings(scope()));

    std::vector<std::string> lines = fileLines();
    std::vector<std::string> order = SaveOrder();
    // gridcolor is counted once, within order.size(), because its old line is reused and no second
    // one is added: 3 + 227 + 3 = 233 lines.
    ASSERT_EQ(lines.size(), 3 + order.size() + 3);  // comment, header, futurekey; keys; blank, [Other], x
    EXPECT_EQ(lines[0], "; kept comment");
    EXPECT_EQ(lines[1], "[Data]");
    EXPECT_EQ(lines[2], "futurekey=abc");
    EXPECT_EQ(lines[3], "gridcolor=6");  // rewritten in its place
    // Keys the file did not have yet are added at the end of [Data] in the save order, ahead of
    // the blank line and the next section. bordercolor comes first and color4 last, at size() - 4.
    EXPECT_EQ(lines[4].substr(0, 12), "bordercolor=");
    EXPECT_EQ(lines[lines.size() - 4].substr(0, 7), "color4=");
    EXPECT_EQ(lines[lines.size() - 3], "");
    EXPECT_EQ(lines[lines.size() - 2], "[Other]");
    EXPECT_EQ(lines[lines.size() - 1], "x=1");
}

TEST_F(SettingsFile, AMissingUserDataFolderFallsBackToTheDefault)
{
    // Unlike a missing results folder, a missing user data folder is not created where the file
    // says. The default takes its place in memory, and the load leaves the line in the file alone.
    const std::string gone = temp.folder() + "gone/User Data/";
    writeData("userdatapath=" + gone + "\r\n");
    LoadSettings(scope());
    EXPECT_EQ(settings.userdatapath, userDataDefault());
    EXPECT_TRUE(fs::is_directory(userDataDefault()));
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_TRUE(fileHasLine("userdatapath=" + gone));  // until the next save

    const std::string present = temp.folder() + "present/";
    // Has to exist before the load, since only then is the stored path kept.
    fs::create_directories(present);
    writeData("userdatapath=" + present + "\r\n");
    LoadSettings(scope());
    EXPECT_EQ(settings.userdatapath, present);
}

TEST_F(SettingsFile, AMissingResultsFolderIsCreatedWhereTheFileSays)
{
    // Neither "new" nor "new/results" exists yet, so the load has to make both levels.
    const std::string results = temp.folder() + "new/results/";
    writeData("resultspath=" + results + "\r\n");
    LoadSettings(scope());
    EXPECT_EQ(settings.resultspath, results);
    EXPECT_TRUE(fs::is_directory(results));

    // A folder always ends with "/".
    writeData("resultspath=" + temp.folder() + "other\r\n");
    LoadSettings(scope());
    EXPECT_EQ(settings.resultspath, temp.folder() + "other/");
    EXPECT_TRUE(fs::is_directory(temp.folder() + "other"));

    // An empty folder would put files wherever the program runs: the default is used.
    writeData("resultspath=\r\n");
    LoadSettings(scope());
    EXPECT_EQ(settings.resultspath, resultsDefault());
    EXPECT_TRUE(op.shown.empty());
}

TEST_F(SettingsFile, StandardCdnEntriesCloseUpAndTheRestAreWrittenEmpty)
{
    // Entry 3 is passed over although it has the name "AB", and the unused numbers close up: entry
    // 4 becomes slot 1 and entry 7 becomes slot 2. A save therefore gives the entries new numbers.
    writeData(
        "stdfilename3=AB\r\n"
        "stdserial3=x\r\n"
        "stdfilename4=CDN-M2\r\n"
        "stdserial4=123\r\n"
        "stdmaxfreq4=230\r\n"
        "stdminfreq4=0.15\r\n"
        "stdfilename7=CDN-T8\r\n");
    LoadSettings(scope());
    ASSERT_EQ(standardList.count, 2);
    EXPECT_EQ(standardList.slots[1].name, "CDN-M2");
    EXPECT_EQ(standardList.slots[1].serial, "123");
    EXPECT_EQ(standardList.slots[1].maximumFrequencyMHz, 230.0f);
    EXPECT_EQ(standardList.slots[1].minimumFrequencyMHz, 0.15f);
    EXPECT_EQ(standardList.slots[2].name, "CDN-T8");
    // Entry 7 has only a name in the file, so its other fields take the defaults for a missing
    // key: "Serial", 100 and 1000.
    EXPECT_EQ(standardList.slots[2].serial, "Serial");
    EXPECT_EQ(standardList.slots[2].maximumFrequencyMHz, 100.0f);
    EXPECT_EQ(standardList.slots[2].minimumFrequencyMHz, 1000.0f);

    // Lowering the count is all that a removal takes. Slot 2 still holds "CDN-T8", but the save
    // goes by the count and writes that entry as unused.
    standardList.count = 1;  // the second one removed
    ASSERT_TRUE(SaveSettings(scope()));
    for (const char* line :
         {"stdfilename1=CDN-M2", "stdserial1=123", "stdmaxfreq1=230", "stdminfreq1=0.150000005960464"})
        EXPECT_TRUE(fileHasLine(line)) << line;
    // The 200 written for an unused entry is not the 1000 that a missing stdminfreq key loads as.
    // The name is empty, so such an entry is not taken into the list at the next load.
    for (int n = 2; n <= 20; ++n) {
        const std::string number = std::to_string(n);
        EXPECT_TRUE(fileHasLine("stdfilename" + number + "=")) << n;
        EXPECT_TRUE(fileHasLine("stdserial" + number + "=")) << n;
        EXPECT_TRUE(fileHasLine("stdmaxfreq" + number + "=100")) << n;
        EXPECT_TRUE(fileHasLine("stdminfreq" + number + "=200")) << n;
    }
}

TEST_F(SettingsFile, EnhancedCdnEntriesAreWrittenButNeverRead)
{
    enhancedList.slots[1] = {"E1234-0567", "0567", 0, 0};
    enhancedList.count = 1;
    // This load has to leave enhancedList alone, because the save after it must still find the
    // entry set above.
    LoadSettings(scope());
    ASSERT_TRUE(SaveSettings(scope()));
    EXPECT_TRUE(fileHasLine("filename1=E1234-0567"));
    EXPECT_TRUE(fileHasLine("Serial1=0567"));
    EXPECT_TRUE(fileHasLine("filename2="));

    resetRecords();
    LoadSettings(scope());
    // The file still holds filename1=E1234-0567 here, so the empty list shows that the load passes
    // over the key and not that the key is missing.
    EXPECT_EQ(enhancedList.count, 0);
    EXPECT_EQ(enhancedList.slots[1].name, "");
}

TEST_F(SettingsFile, AValueItsFieldCannotHoldIsRefusedAtThatKeyAlone)
{
    // One row of the table: a key with a value to be refused, and the field that must then hold
    // its default. `field` returns a double so that whole numbers and floats from different
    // records can share one table.
    struct Case {
        const char* key;
        const char* text;
        std::function<double(const SettingsFile&)> field;
        double defaultValue;
    };
    // The first cases do not fit the type of the field: 300 is above the 255 that activeBits can
    // hold, and 1e39 is above the largest float. The later ones would fit but lie outside the
    // range allowed for a test parameter, such as promptindex 3. singlelevel has no default, so
    // its 4.5 is the value set in the loop before the load.
    const Case cases[] = {
        {"bordercolor", "-1", [](const SettingsFile& t) { return t.settings.bordercolor; }, 16776960},
        {"color2", "-7", [](const SettingsFile& t) { return t.ansettings[1].colour; }, 65280},
        {"plotrange", "-1", [](const SettingsFile& t) { return t.settings.PlotRange; }, 10},
        {"singledwelltime", "-1", [](const SettingsFile& t) { return t.setup.singledwelltime; }, 1},
        {"stddwelltime", "-5", [](const SettingsFile& t) { return t.setup.stddwelltime; }, 1},
        {"customdwelltime", "-2", [](const SettingsFile& t) { return t.setup.customdwelltime; }, 1},
        {"totaltime", "-10", [](const SettingsFile& t) { return t.setup.totaltime; }, 10},
        {"modulation", "256", [](const SettingsFile& t) { return t.setup.modulation; }, 0},
        {"activeaux", "300", [](const SettingsFile& t) { return t.activeBits; }, 30},
        {"singlelevel", "1e39", [](const SettingsFile& t) { return t.setup.singlelevel; }, 4.5},
        {"endlevel", "-1e40", [](const SettingsFile& t) { return t.setup.endlevel; }, 10},
        // Test parameters the setup panel would refuse.
        {"setpoint", "21", [](const SettingsFile& t) { return t.setup.setpoint; }, 1},
        {"cdtlevel3", "21", [](const SettingsFile& t) { return t.setup.customtable[3].level; }, 1},
        {"cdtfreq2", "600", [](const SettingsFile& t) { return t.setup.customtable[2].frequency; }, 100},
        {"startfreq", "0.05", [](const SettingsFile& t) { return t.setup.startfreq; }, 100},
        {"stepsize", "30", [](const SettingsFile& t) { return t.setup.stepsize; }, 1},
        {"stddwelltime", "0", [](const SettingsFile& t) { return t.setup.stddwelltime; }, 1},
        {"singlelevel", "20.5", [](const SettingsFile& t) { return t.setup.singlelevel; }, 4.5},
        {"promptindex", "3", [](const SettingsFile& t) { return t.setup.promptindex; }, 0},
    };
    for (const Case& c : cases) {
        // Clears the warnings and values of the case before, which would otherwise be counted or
        // compared again.
        resetRecords();
        setup.singlelevel = 4.5f;
        // The two valid keys stand after the refused one, so they are reached only if reading goes
        // on past it.
        writeData(std::string(c.key) + "=" + c.text + "\r\ngridcolor=123\r\nendfreq=150\r\n");
        LoadSettings(scope());
        EXPECT_EQ(c.field(*this), c.defaultValue) << c.key;
        std::vector<std::string> warnings = op.texts("warning");
        // Stops the test when the count is wrong, because the next lines use warnings[0].
        ASSERT_EQ(warnings.size(), 1u) << c.key;
        EXPECT_NE(warnings[0].find(std::string("\"") + c.key + "\""), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(std::string("\"") + c.text + "\""), std::string::npos) << warnings[0];
        EXPECT_EQ(settings.gridcolor, 123u) << c.key;  // the other keys are still read
        EXPECT_EQ(setup.endfreq, 150.0f) << c.key;
    }
}

TEST_F(SettingsFile, NothingIsWrittenBeforeTheSettingsHaveBeenRead)
{
    writeData("startfreq=33.5\r\n");
    const std::string before = fileText();
    // No load has run, so the records hold nothing from the file, and writing them would lose
    // startfreq=33.5. The refusal is told by the return value alone, without a warning.
    EXPECT_FALSE(SaveSettings(scope()));
    EXPECT_EQ(fileText(), before);
    EXPECT_TRUE(op.shown.empty());

    LoadSettings(scope());
    setup.startfreq = 44.0f;
    EXPECT_TRUE(SaveSettings(scope()));
    EXPECT_TRUE(fileHasLine("startfreq=44"));
}

TEST_F(SettingsFile, TextThatDoesNotParseGivesTheDefaultQuietly)
{
    // "12,5" has a comma, "0x" has no digits after its prefix and "2.0" is not written as a whole
    // number, so none of them is taken. Blanks around a number do no harm, as " 7 " shows. None of
    // this warns, unlike a proper number that is out of range.
    writeData(
        "stddwelltime=abc\r\n"
        "Currentfreq=12,5\r\n"
        "gridcolor=0x\r\n"
        "bordercolor=0xFF\r\n"
        "promptindex=2.0\r\n"
        "customdwelltime= 7 \r\n");
    // promptindex has no default of its own, so the rejected "2.0" must leave this 1 in place.
    setup.promptindex = 1;
    LoadSettings(scope());
    EXPECT_TRUE(op.shown.empty());
    EXPECT_EQ(setup.stddwelltime, 1);
    EXPECT_EQ(setup.Currentfreq, 100.0f);
    EXPECT_EQ(settings.gridcolor, 16711680u);
    EXPECT_EQ(settings.bordercolor, 255u);  // hexadecimal
    EXPECT_EQ(setup.promptindex, 1);
    EXPECT_EQ(setup.customdwelltime, 7);
}

TEST_F(SettingsFile, ARelativeFolderIsRefused)
{
    // The path does not start with "/", which makes it relative on this platform, and it would
    // depend on the folder the program is started from. An empty path also gives the default, but
    // without the warning expected here.
    writeData("resultspath=C:\\Data\\Results\\\r\n");
    LoadSettings(scope());
    EXPECT_EQ(settings.resultspath, resultsDefault());
    ASSERT_EQ(op.texts("warning").size(), 1u);
    EXPECT_NE(op.texts("warning")[0].find("\"resultspath\""), std::string::npos);
}

TEST_F(SettingsFile, TheStoredModulationTicksItsChoice)
{
    writeData("modulation=3\r\n");
    // Ticked beforehand so that the load has to clear the old choice as well as tick the new one.
    surface.setChecked("ModulationNone", true);
    LoadSettings(scope());
    EXPECT_EQ(setup.modulation, 3);
    EXPECT_TRUE(surface.checked("Modulation200Hz"));
    EXPECT_FALSE(surface.checked("ModulationNone"));

    // A value with no choice of its own is kept, and the choices stay as they are.
    writeData("modulation=7\r\n");
    LoadSettings(scope());
    EXPECT_EQ(setup.modulation, 7);
    EXPECT_TRUE(surface.checked("Modulation200Hz"));
}

TEST_F(SettingsFile, TheChannelBitsAreRecountedBeforeASave)
{
    LoadSettings(scope());
    // Only the flags change here; activeBits still holds the 30 from the load. The save has to
    // work the number out from the flags, and it stores the result in activeBits too.
    for (EutChannelSettings& channel : ansettings) channel.active = false;
    ASSERT_TRUE(SaveSettings(scope()));
    EXPECT_EQ(activeBits, 0);
    EXPECT_TRUE(fileHasLine("activeaux=0"));
    // Label4 follows the channels: it is disabled when none is active, and a single active channel
    // enables it again.
    EXPECT_FALSE(surface.enabled("Label4"));

    // Index 1 is the second channel, whose bit is 4.
    ansettings[1].active = true;
    ASSERT_TRUE(SaveSettings(scope()));
    EXPECT_TRUE(fileHasLine("activeaux=4"));
    EXPECT_TRUE(surface.enabled("Label4"));
}

TEST_F(SettingsFile, AFailedWriteLeavesThePreviousFileIntact)
{
    // These 33 bytes stay below the limit of 64 set further down, while a full save with its 227
    // keys goes far beyond it.
    const std::string previous = "[Data]\r\nbordercolor=5\r\nkeepme=1\r\n";
    temp.write("config/TV82.INI", previous);
    LoadSettings(scope());

    // Writes past a few bytes fail, as on a full disk.
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error instead, and the save can report it.
    auto originalHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = original;
    // Only the soft limit is lowered. An ordinary process cannot raise its hard limit again, so
    // lowering that one would make it impossible to restore the original.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool saved = SaveSettings(scope());
    // The limit holds for the whole process, the test's own output included, so it is lifted
    // before the first check can report anything.
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, originalHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(fileText(), previous);
    ASSERT_EQ(op.texts("warning").size(), 1u);
    // rfind with position 0 can match only at the very start, so this asks whether the warning
    // begins with the text. What follows the colon is left open.
    EXPECT_EQ(
        op.texts("warning")[0].rfind("Cannot write file \"" + locations.settingsFile.string() + "\": ", 0),
        0u)
        << op.texts("warning")[0];
    EXPECT_NE(op.texts("warning")[0].find("The settings were not saved."), std::string::npos);
    size_t files = 0;
    // Counts what is in the folder; the entry itself is not used, and the cast to void keeps the
    // compiler from warning about that.
    for (const auto& entry : fs::directory_iterator(locations.settingsFile.parent_path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u);  // no temporary file left behind
}

TEST_F(SettingsFile, AFileThatCannotBeReadIsNeverOverwritten)
{
    // The path exists but cannot be read as a file. That differs from a missing file, after which
    // the defaults may be saved.
    fs::create_directories(locations.settingsFile);  // a folder where the file should be
    LoadSettings(scope());
    ASSERT_EQ(op.texts("warning").size(), 1u);
    EXPECT_EQ(
        op.texts("warning")[0].rfind("Cannot read file \"" + locations.settingsFile.string() + "\": ", 0),
        0u);
    // The defaults are filled in even though the read failed.
    EXPECT_EQ(settings.PlotRange, 10u);

    op.clear();
    // The save is refused because the load before it failed. It warns this time, whereas a save
    // with no load before it is refused without a word.
    EXPECT_FALSE(SaveSettings(scope()));
    EXPECT_EQ(op.texts("warning").size(), 1u);
    EXPECT_TRUE(fs::is_directory(locations.settingsFile));
}

TEST_F(SettingsFile, LocationsMustBeSet)
{
    // Empty locations are treated as a mistake in the calling code, so both calls throw instead of
    // warning through the operator.
    locations = {};
    EXPECT_THROW(LoadSettings(scope()), std::logic_error);
    EXPECT_THROW(SaveSettings(scope()), std::logic_error);
}

}  // namespace
}  // namespace tv82
