// Installing, loading and removing CDNs through the dialogs' controls, with the
// messages the operator sees and the files left in the user data folder.
#include <filesystem>

#include "app/CalibrationOfCore.h"
#include "app/CoreScopes.h"
#include "calibration/CdnControls.h"
#include "calibration/CdnLibrary.h"
#include "calibration/LoadCdn.h"
#include "core/calibration/CdnFixture.h"
#include "core/storage/SampleSetup.h"
#include "files/SetupFiles.h"

namespace tv82 {
namespace {

namespace fs = std::filesystem;
using test::CdnDataFile;

// Adds the install steps to the shared core of test doubles. That core is built anew for each
// test, so the CDN lists and the data folder start empty.
class CdnLibrary : public test::CdnFixture {
protected:
    // "Browse" to the file, then "Install Data File ".
    void install(const std::string& source)
    {
        // Activation clears a path left from an earlier round, and the chooser's answer has to be
        // in place before the Browse click asks for it. Browse also enables the Install button, so
        // the order of the clicks matters.
        activate(enhancedform::Window);
        chooser.answers = {source};
        click(enhancedform::BrowseButton);
        click(enhancedform::InstallButton);
    }
};

TEST_F(CdnLibrary, InstallCopiesTheFileUnderItsNameAndSerial)
{
    const std::string source = temp.write("incoming/cdn.txt", CdnDataFile("E1234", "0567")).string();
    activate(enhancedform::Window);
    // Nothing is chosen yet, so there is nothing to install. The button comes on once a file is
    // chosen and goes off again after the installation, so installing once more needs a new
    // choice.
    EXPECT_FALSE(surface.enabled(enhancedform::InstallButton));
    chooser.answers = {source};
    click(enhancedform::BrowseButton);
    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_EQ(chooser.requests[0].kind, "open");
    EXPECT_EQ(chooser.requests[0].dialog.filter, "Enhanced CDN Data Files|*.txt");
    EXPECT_EQ(surface.text(enhancedform::Path), source);
    EXPECT_EQ(surface.text(enhancedform::Name), "E1234");
    EXPECT_EQ(surface.text(enhancedform::Serial), "0567");
    EXPECT_TRUE(surface.enabled(enhancedform::InstallButton));

    click(enhancedform::InstallButton);
    EXPECT_EQ(op.texts("confirmOk"), std::vector<std::string>{"CDN 0567 Installed."});
    EXPECT_FALSE(surface.enabled(enhancedform::InstallButton));
    // The copy is named from the name and serial lines inside the file, not from the source's
    // cdn.txt, and its text is unchanged.
    EXPECT_EQ(test::TempFolder::read(dataFile("E1234-0567.txt")), CdnDataFile("E1234", "0567"));
    EXPECT_EQ(core.EnhancedCdnList.count, 1);
    EXPECT_EQ(core.EnhancedCdnList.slots[1].name, "E1234-0567");
    EXPECT_EQ(core.EnhancedCdnList.slots[1].serial, "0567");

    activate(enhancedform::Window);
    EXPECT_EQ(surface.text(enhancedform::Path), "");
}

TEST_F(CdnLibrary, InstallingAgainAsksBeforeOverwriting)
{
    const std::string source = temp.write("cdn.txt", CdnDataFile("E1234", "0567")).string();
    install(source);
    op.clear();
    // The same name and serial with one more row: the target stays E1234-0567.txt while the
    // content differs, so a kept copy and an overwritten one can be told apart.
    temp.write("cdn.txt", CdnDataFile("E1234", "0567") + "30,3,6,12,24\r\n");

    // Declining is reported in two messages, and the copy from the first installation has to stay
    // as it was.
    op.answers = {false};
    install(source);
    EXPECT_EQ(op.texts("confirm"),
              std::vector<std::string>{"File " + dataFile("E1234-0567.txt") + " Already exists. Overwrite?"});
    EXPECT_EQ(op.texts("confirmOk"),
              (std::vector<std::string>{"CDN NOT Installed", "CDN 0567 NOT Installed."}));
    EXPECT_EQ(test::TempFolder::read(dataFile("E1234-0567.txt")), CdnDataFile("E1234", "0567"));

    op.clear();
    op.answers = {true};
    install(source);
    EXPECT_EQ(op.texts("confirmOk"), std::vector<std::string>{"CDN 0567 Installed."});
    EXPECT_NE(test::TempFolder::read(dataFile("E1234-0567.txt")).find("30,3,6,12,24"), std::string::npos);
    EXPECT_EQ(core.EnhancedCdnList.count, 1);  // the same CDN is listed once
}

TEST_F(CdnLibrary, ANameOrSerialThatLeavesTheFolderIsRefusedAndNothingIsWritten)
{
    // Name and serial become parts of a file name, so either one could lead out of the data
    // folder. The backslash counts as a separator like the slash, and two dots are refused even in
    // the middle of a name.
    struct Case {
        const char* name;
        const char* serial;
        const char* why;
    } cases[] = {
        {"../../x", "0567", "holds a path separator"},    {"E12..34", "0567", "holds \"..\""},
        {"E1234", "05/67", "holds a path separator"},     {"E1234", "..\\0567", "holds a path separator"},
        {"E12\t34", "0567", "holds a control character"}, {"", "0567", "names no CDN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        op.clear();
        install(temp.write("incoming/cdn.txt", CdnDataFile(c.name, c.serial)).string());
        ASSERT_EQ(op.texts("warning").size(), 1u);
        EXPECT_NE(op.texts("warning")[0].find(c.why), std::string::npos) << op.texts("warning")[0];
        EXPECT_NE(op.texts("warning")[0].find("Nothing was installed."), std::string::npos);
        EXPECT_TRUE(op.texts("confirmOk").empty());
    }
    // The sources lie in the incoming folder, so an entry in data could only come from an
    // installation.
    EXPECT_TRUE(fs::is_empty(temp.path() / "data"));
    // With the name ../../x, the target data/../../x-0567.txt would be this path, beside the
    // temporary folder.
    EXPECT_FALSE(fs::exists(temp.path().parent_path() / "x-0567.txt"));
    EXPECT_EQ(core.EnhancedCdnList.count, 0);
}

TEST_F(CdnLibrary, ADataFileWhoseCharacteristicWouldBeRefusedIsNotInstalled)
{
    const std::string headers =
        "Enhanced CDN\r\nName,E1234\r\nSerial,0567\r\nType\r\nDate\r\nNotes\r\nMHz\r\n";
    const std::pair<std::string, std::string> cases[] = {
        {headers,
         "it holds no characteristic rows (from line 8 on: the frequency and the outputs at 3, 5.4, 10 "
         "and 18 V)"},
        {headers + "10,1,2,4,8\r\n\r\n5,1,2,4,8\r\n",
         "line 10: the frequency 5 MHz is not above the frequency of the row before"},
    };
    for (const auto& [text, problem] : cases) {
        SCOPED_TRACE(problem);
        op.clear();
        const std::string source = temp.write("incoming/cdn.txt", text).string();
        install(source);
        EXPECT_EQ(op.texts("warning"), std::vector<std::string>{"The CDN data file \"" + source +
                                                                "\" cannot be installed: " + problem +
                                                                ". Nothing was installed."});
        EXPECT_TRUE(op.texts("confirmOk").empty());
    }
    EXPECT_TRUE(fs::is_empty(temp.path() / "data"));
    EXPECT_EQ(core.EnhancedCdnList.count, 0);
}

TEST_F(CdnLibrary, LoadingSelectsTheCdnAndSaysSoInLabelAndMainCaptionOnly)
{
    // The title ends in a version. The main caption is expected to show the CDN text in its place,
    // while the About box keeps the full title.
    core.session.windowTitle = "Corvane Divirozoduv Ltd - TALV-8-2  v1.29";
    temp.write("data/E1234-0567.txt", CdnDataFile("E1234", "0567"));
    EXPECT_TRUE(LoadCdn(core, "E1234-0567.txt"));
    EXPECT_EQ(core.setup.cdnname, "E1234-0567");
    EXPECT_EQ(core.setup.cdnfile, "E1234-0567.txt");
    EXPECT_EQ(surface.text("Label73"), "CDN : E1234-0567");
    // Emptied first, so that the caption seen after the paint can only come from the paint itself.
    surface.setText("TV82Screen", "");
    screen.events().fire("TV82Screen", Event::Paint);  // every paint shows it again
    EXPECT_EQ(surface.text("TV82Screen"), "Corvane Divirozoduv Ltd - TALV-8-2 CDN : E1234-0567");
    // The program's title, which the dialogs carry, stays the program's.
    EXPECT_EQ(core.session.windowTitle, "Corvane Divirozoduv Ltd - TALV-8-2  v1.29");
    activate("AboutBox");
    EXPECT_EQ(surface.text("AboutBox"), "About Corvane Divirozoduv Ltd - TALV-8-2  v1.29");
    EXPECT_EQ(core.transducer.rowCount, 2);
    EXPECT_TRUE(op.shown.empty());

    // A missing file still makes its name the current one, but the rows of the CDN loaded before
    // have to go, or they would stand under the new name.
    EXPECT_FALSE(LoadCdn(core, "E9999-0001.txt"));
    EXPECT_EQ(core.setup.cdnname, "E9999-0001");
    EXPECT_EQ(surface.text("Label73"), "CDN Not Loaded");
    EXPECT_EQ(surface.text("TV82Screen"), "Corvane Divirozoduv Ltd - TALV-8-2 CDN Not Loaded");
    EXPECT_EQ(core.transducer.rowCount, 0);
    ASSERT_EQ(op.texts("warning").size(), 1u);
    EXPECT_NE(op.texts("warning")[0].find("E9999-0001.txt"), std::string::npos);
}

TEST_F(CdnLibrary, ASetupOfTheEnhancedTypeSelectsItsCdnFile)
{
    temp.write("data/E1234-0567.txt", CdnDataFile("E1234", "0567"));
    // The first file exists in the data folder and the second does not. A missing CDN costs only a
    // warning: the setup itself still reads successfully and Button1 stays enabled.
    for (const char* cdnfile : {"E1234-0567.txt", "E5555-0001.txt"}) {
        SCOPED_TRACE(cdnfile);
        core.setup = test::SampleSetup();
        core.setup.testtype = testtype::Enhanced;
        // Differs from the file's name on purpose: the label has to follow cdnfile and not this
        // stored name.
        core.setup.cdnname = "anything";
        core.setup.cdnfile = cdnfile;
        ASSERT_TRUE(WriteSetupFile(core, temp.folder() + "enhanced.STP"));
        // Both are emptied after saving, so what is checked below was brought back by
        // ReadSetupFile.
        core.setup = TestSetup{};
        core.transducer = TransducerCharacteristic{};
        op.clear();

        ASSERT_TRUE(ReadSetupFile(core, temp.folder() + "enhanced.STP"));
        const bool present = std::string(cdnfile) == "E1234-0567.txt";
        EXPECT_EQ(core.setup.testtype, testtype::Enhanced);
        EXPECT_EQ(surface.text("Label73"), present ? "CDN : E1234-0567" : "CDN Not Loaded");
        EXPECT_EQ(core.transducer.rowCount, present ? 2 : 0);
        EXPECT_EQ(op.texts("warning").size(), present ? 0u : 1u);
        EXPECT_TRUE(surface.enabled("Button1"));
    }
}

TEST_F(CdnLibrary, RemovingAnEnhancedCdnDeletesOnlyItsRegularFile)
{
    // Two files can be removed, one with its ending in capitals. The other entries in data each
    // fail one condition: Pscan.csv has another ending, E3000-link.txt is a symbolic link and
    // Efolder.txt is a folder.
    temp.write("data/E1234-0567.txt", CdnDataFile("E1234", "0567"));
    temp.write("data/E2000-0001.TXT", CdnDataFile("E2000", "0001"));
    temp.write("data/Pscan.csv", "calibration\r\n");
    temp.write("outside.txt", "not the library's\r\n");
    fs::create_symlink(temp.path() / "outside.txt", temp.path() / "data" / "E3000-link.txt");
    fs::create_directories(temp.path() / "data" / "Efolder.txt");
    core.EnhancedCdnList.slots[1] = {"E1234-0567", "0567", 0, 0};
    core.EnhancedCdnList.count = 1;

    click("RemoveCDN1");
    EXPECT_EQ(windows.requests, std::vector<std::string>{"showModal removeform"});
    activate(removeform::Window);
    EXPECT_EQ(surface.itemIndex(removeform::TypeGroup), removeform::EnhancedType);
    EXPECT_EQ(surface.lines(removeform::List),
              (std::vector<std::string>{"E1234-0567.txt", "E2000-0001.TXT"}));

    surface.setItemIndex(removeform::List, 0);
    op.answers = {false};
    click(removeform::RemoveButton);
    EXPECT_EQ(op.texts("confirm"), std::vector<std::string>{"Remove E1234-0567.txt ?"});
    EXPECT_TRUE(exists("E1234-0567.txt"));

    surface.setItemIndex(removeform::List, 0);
    op.answers = {true};
    click(removeform::RemoveButton);
    EXPECT_FALSE(exists("E1234-0567.txt"));
    EXPECT_EQ(surface.lines(removeform::List), std::vector<std::string>{"E2000-0001.TXT"});
    EXPECT_EQ(core.EnhancedCdnList.count, 0);
    EXPECT_TRUE(exists("E3000-link.txt"));
    EXPECT_TRUE(fs::exists(temp.path() / "outside.txt"));
    EXPECT_TRUE(exists("Pscan.csv"));

    // Installed in an earlier session: the file goes, the list of this session is untouched.
    core.EnhancedCdnList.slots[1] = {"E7777-0007", "0007", 0, 0};
    // The entry names another CDN than the file about to go, so the count has to stay at 1.
    core.EnhancedCdnList.count = 1;
    surface.setItemIndex(removeform::List, 0);
    click(removeform::RemoveButton);
    EXPECT_FALSE(exists("E2000-0001.TXT"));
    EXPECT_EQ(core.EnhancedCdnList.count, 1);

    // Called directly, since the dialog does not offer these names. A returned error means
    // refusal, and the name ../outside.txt checks that a path cannot climb out of the data folder.
    const auto refused = RemoveInstalledCdnFile(core.settings.userdatapath, "E3000-link.txt");
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->text().find("not a regular file"), std::string::npos);
    EXPECT_TRUE(RemoveInstalledCdnFile(core.settings.userdatapath, "../outside.txt"));
    EXPECT_TRUE(fs::exists(temp.path() / "outside.txt"));
}

TEST_F(CdnLibrary, RemovingAStandardCdnClosesTheGap)
{
    CdnList& list = core.StandardCdnList;
    // Dialog rows and slots differ here: XY is skipped on display, so list index 1 is CDN-M3 in
    // slot 3. Taking the index plus one as the slot would remove XY instead.
    list.slots[1] = {"CDN-M2", "A1", 1, 100};
    list.slots[2] = {"XY", "short", 1, 100};  // too short to be kept or offered
    list.slots[3] = {"CDN-M3", "B2", 1, 100};
    list.slots[4] = {"CDN-T4", "C3", 1, 100};
    list.count = 4;
    surface.setItemIndex(removeform::TypeGroup, removeform::ConventionalType);
    click(removeform::TypeGroup);
    EXPECT_EQ(surface.lines(removeform::List), (std::vector<std::string>{"CDN-M2", "CDN-M3", "CDN-T4"}));

    surface.setItemIndex(removeform::List, 1);
    // No answer is scripted in this test, so it counts on ScriptedOperator agreeing when none is
    // queued.
    click(removeform::RemoveButton);
    EXPECT_EQ(op.texts("confirm"), std::vector<std::string>{"Remove CDN-M3 ?"});
    EXPECT_EQ(list.count, 3);
    // XY keeps slot 2, CDN-T4 moves down from slot 4 to 3, and slot 4 is emptied.
    EXPECT_EQ(list.slots[2].name, "XY");
    EXPECT_EQ(list.slots[3].name, "CDN-T4");
    EXPECT_EQ(list.slots[4].name, "");
    EXPECT_EQ(surface.lines(removeform::List), (std::vector<std::string>{"CDN-M2", "CDN-T4"}));

    click(removeform::BackButton);
    EXPECT_EQ(windows.requests.back(), "close removeform");
}

TEST_F(CdnLibrary, CompactingKeepsTheOrderOfTheFilledSlots)
{
    CdnList list;
    list.slots[2] = {"B", "2", 0, 0};
    list.slots[5] = {"C", "3", 0, 0};
    list.slots[20] = {"D", "4", 0, 0};
    // Wrong on purpose: with a count of 7 the entry in slot 20 must still be found, so compacting
    // has to look at the slots themselves and work the count out again as 3.
    list.count = 7;
    CompactCdnList(list);
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.slots[1].name + list.slots[2].name + list.slots[3].name, "BCD");
    for (int n = 4; n <= CdnListCapacity; ++n)
        EXPECT_TRUE(list.slots[static_cast<size_t>(n)].name.empty()) << n;
}

TEST_F(CdnLibrary, AStandardCdnIsListedOnceSavedAndMadeCurrent)
{
    core.setup.prescanmode = testmode::Standard;
    activate(stdcdnform::Window);
    EXPECT_TRUE(surface.lines(stdcdnform::List).empty());
    surface.setText(stdcdnform::Type, "CDN-M3");
    surface.setText(stdcdnform::Serial, "S42");
    surface.setText(stdcdnform::MinimumFrequency, "0.15");
    surface.setText(stdcdnform::MaximumFrequency, "230");
    click(stdcdnform::OkButton);
    EXPECT_EQ(windows.requests, std::vector<std::string>{"close stdcdnform"});
    // OK sets prescanmode back to 0. A standard CDN keeps its serial in cdnfile, where an enhanced
    // one keeps its file name.
    EXPECT_EQ(core.setup.prescanmode, 0);
    EXPECT_EQ(core.setup.cdnname, "CDN-M3");
    EXPECT_EQ(core.setup.cdnfile, "S42");
    EXPECT_EQ(surface.text("Label73"), "Standard CDN : CDN-M3");
    ASSERT_EQ(core.StandardCdnList.count, 1);
    EXPECT_FLOAT_EQ(core.StandardCdnList.slots[1].minimumFrequencyMHz, 0.15f);
    EXPECT_FLOAT_EQ(core.StandardCdnList.slots[1].maximumFrequencyMHz, 230.0f);
    // Read back from disk, which shows that OK saves the list and does not only hold it in memory.
    const std::string settings = test::TempFolder::read(temp.path() / "TV82.INI");
    EXPECT_NE(settings.find("stdfilename1=CDN-M3"), std::string::npos);

    // Listed already: nothing added, still made current; the list shows it on activation.
    activate(stdcdnform::Window);
    EXPECT_EQ(surface.lines(stdcdnform::List), std::vector<std::string>{"CDN-M3 S42"});
    EXPECT_EQ(surface.text(stdcdnform::MinimumFrequency), "0.15");
    EXPECT_EQ(surface.text(stdcdnform::MaximumFrequency), "230.00");
    // Cleared so that choosing a listed CDN visibly makes it current again. Type and serial match
    // slot 1, so the count stays at 1.
    core.setup.cdnname.clear();
    click(stdcdnform::OkButton);
    EXPECT_EQ(core.StandardCdnList.count, 1);
    EXPECT_EQ(core.setup.cdnname, "CDN-M3");
}

TEST_F(CdnLibrary, AStandardCdnThatCannotBeKeptIsRefusedWithTheDialogOpen)
{
    // Fills slots 1 to 20 with CDN-1 to CDN-20, each with serial S, so a further CDN has no place.
    for (int n = 1; n <= CdnListCapacity; ++n)
        core.StandardCdnList.slots[static_cast<size_t>(n)] = {"CDN-" + std::to_string(n), "S", 1, 100};
    core.StandardCdnList.count = CdnListCapacity;
    core.setup.prescanmode = testmode::Standard;
    activate(stdcdnform::Window);

    surface.setText(stdcdnform::Type, "CDN-21");
    click(stdcdnform::OkButton);
    // The list is still full here, yet the expected warning is about the length, so the length has
    // to be checked before the space.
    surface.setText(stdcdnform::Type, "AB");
    click(stdcdnform::OkButton);
    ASSERT_EQ(op.texts("warning").size(), 2u);
    EXPECT_NE(op.texts("warning")[0].find("full (20)"), std::string::npos);
    EXPECT_NE(op.texts("warning")[1].find("at least 3 characters"), std::string::npos);
    // Without a close request the dialog stays open for a correction, and neither the list nor the
    // test mode may have changed.
    EXPECT_TRUE(windows.requests.empty());
    EXPECT_EQ(core.StandardCdnList.count, CdnListCapacity);
    EXPECT_EQ(core.setup.prescanmode, testmode::Standard);

    // A CDN already listed can still be chosen.
    surface.setText(stdcdnform::Type, "CDN-20");
    // Type and serial together match slot 20, so nothing has to be added and the full list does
    // not stand in the way.
    surface.setText(stdcdnform::Serial, "S");
    click(stdcdnform::OkButton);
    EXPECT_EQ(windows.requests, std::vector<std::string>{"close stdcdnform"});
}

}  // namespace
}  // namespace tv82
