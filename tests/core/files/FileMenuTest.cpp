/*
 * Calls FileMenu's command methods directly, with a scripted chooser and operator in place of
 * dialogs, then checks the files, the core's records and the display surface. Replies must be
 * queued before the command that uses them: paths in chooser.answers, yes or no in op.answers,
 * typed text in op.inputs. Round trips write a file, call forgetRecords so that later values must
 * come from that file, and open it through the menu. The redraw and repaint callbacks feed two
 * counters that add up over a whole test.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/CoreScopes.h"
#include "core/storage/FilesFixture.h"
#include "files/FileMenu.h"
#include "files/SetupFiles.h"

namespace tv82 {
namespace {

class FileMenuTest : public test::FilesFixture {
protected:
    // The callbacks capture this and count in redraws and repaints. Both counters are declared
    // after menu, but they are already zero when this body runs, because member initialisers
    // finish first.
    FileMenuTest()
    {
        menu.redrawDisplays = [this] { ++redraws; };
        menu.repaint = [this] { ++repaints; };
    }

    // Built from the base fixture's core and chooser, which are constructed before the members of
    // this class. The menu therefore works on the same objects that the tests set up and inspect.
    FileMenu menu{DocumentScopeOf(core), core.settings, chooser};
    int redraws = 0;
    int repaints = 0;
};

TEST_F(FileMenuTest, EachCommandAsksForItsKindOfFile)
{
    struct Case {
        void (FileMenu::*command)();
        const char* kind;
        const char* title;
        const char* filter;
        const char* extension;
        bool overwriteQuestion;
    };
    // The texts are compared exactly, and they differ within a pair: a setup is loaded through
    // "Test Procedures|*.STP" but saved through "Setup Procedures|*.STP". The overwrite question
    // is expected for the three saving commands only.
    const Case cases[] = {
        {&FileMenu::Results2Click, "open", "Open Existing Results Files", "Results Files|*.RF", "RF", false},
        {&FileMenu::Results3Click, "save", "Save Results + Setup", "Results Files|*.RF", "RF", true},
        {&FileMenu::SetupOnly1Click, "open", "Load Setup Procedure", "Test Procedures|*.STP", "STP", false},
        {&FileMenu::SetupOnly2Click, "save", "Save Setup Only", "Setup Procedures|*.STP", "STP", true},
        {&FileMenu::PreScans1Click, "open", "Use Pre-Scan Values", "Pre-Scan Values|*.PSC", "PSC", false},
        {&FileMenu::PreScans2Click, "save", "Save Pre-Scan Values", "Pre scans|*.PSC", "PSC", true},
    };
    core.setup.prescanmode = 0;  // no pre-scan to ask about
    for (const Case& c : cases) {
        // Emptied on each pass, so that the count of one below belongs to this command alone.
        chooser.requests.clear();
        (menu.*c.command)();  // cancelled: the script has no answer
        // Fatal on failure, because the next statement reads requests[0].
        ASSERT_EQ(chooser.requests.size(), 1u) << c.title;
        const test::ChooserRequest& request = chooser.requests[0];
        EXPECT_EQ(request.kind, c.kind) << c.title;
        EXPECT_EQ(request.dialog.title, c.title);
        EXPECT_EQ(request.dialog.filter, c.filter);
        EXPECT_EQ(request.dialog.defaultExtension, c.extension);
        EXPECT_EQ(request.dialog.initialFolder, core.settings.resultspath);
        EXPECT_EQ(request.dialog.askBeforeOverwriting, c.overwriteQuestion) << c.title;
    }
    // A cancelled chooser has to be silent: no message, no redraw, and neither file name is set by
    // a command that stored or loaded nothing.
    EXPECT_TRUE(op.shown.empty());
    EXPECT_EQ(redraws, 0);
    EXPECT_TRUE(core.resultsFile.resultsfilename.empty());
    EXPECT_TRUE(core.resultsFile.prescanfilename.empty());
}

TEST_F(FileMenuTest, SaveResultsNeedsAResultsFileSavedBefore)
{
    EXPECT_FALSE(surface.enabled("SaveResults1"));
    // The handler is called although its menu item is disabled, so it must itself cope with having
    // no file name: it asks nothing and shows nothing.
    menu.SaveResults1Click();
    EXPECT_TRUE(op.shown.empty());

    chooser.answers = {path("run.RF")};
    menu.Results3Click();
    EXPECT_EQ(core.resultsFile.resultsfilename, path("run.RF"));
    EXPECT_TRUE(surface.enabled("SaveResults1"));
    const std::string first = fileText("run.RF");

    // Makes the records differ from the file on disk. Without this change an unwanted overwrite
    // would write the same bytes and go unnoticed.
    core.resultsFile.title = "changed";
    op.answers = {false};
    menu.SaveResults1Click();
    EXPECT_EQ(op.texts("confirm"), std::vector<std::string>{"Overwrite " + path("run.RF") + "?"});
    EXPECT_EQ(op.texts("information"), std::vector<std::string>{path("run.RF") + "    Not Affected"});
    // A refused overwrite leaves the bytes of the first save, even though the title in memory is
    // now "changed".
    EXPECT_EQ(fileText("run.RF"), first);

    op.answers = {true};
    menu.SaveResults1Click();
    // The line ends on both sides make this match a whole line, not a piece of a longer one.
    EXPECT_NE(fileText("run.RF").find("\r\nchanged\r\n"), std::string::npos);
}

TEST_F(FileMenuTest, AResultsFileThatCannotBeWrittenIsNotOfferedToSaveResults)
{
    temp.write("blocker", "");
    chooser.answers = {temp.folder() + "blocker/run.RF"};  // a file where the folder should be
    menu.Results3Click();
    EXPECT_EQ(op.texts("warning").size(), 1u);
    // The name is kept only after a successful write. If it were set earlier, SaveResults1 would
    // be enabled for a file that does not exist.
    EXPECT_TRUE(core.resultsFile.resultsfilename.empty());
    EXPECT_FALSE(surface.enabled("SaveResults1"));
}

TEST_F(FileMenuTest, OpeningResultsShowsTheReportPanel)
{
    core.resultsFile.title = "Shown";
    // No point is recorded, so the file carries a title and setup but no result rows.
    core.currentPoint = 0;
    ASSERT_TRUE(WriteResultsFile(core, path("r.RF")));
    forgetRecords();
    // Placed after forgetRecords, as a leftover in row 1. The file has no rows to overwrite it, so
    // the zero expected later shows that opening clears the table.
    core.SweepResults[1].frequencyMHz = 5.0f;  // results of the last test are cleared
    surface.setItemIndex("RadioGroup2", 1);
    surface.setVisible("setuppanel", true);

    // A pre-scan mode other than 0 is what brings up the question about disabling the pre-scan
    // settings.
    core.setup.prescanmode = testmode::Standard;
    chooser.answers = {path("r.RF")};
    menu.Results2Click();
    EXPECT_EQ(op.texts("confirm"),
              std::vector<std::string>{
                  "Changing Test Type will Disable Pre Scan Settings. Continue with Changes ?"});
    // The results label shows the bare file name, unlike Label43, which shows a setup's full path.
    EXPECT_EQ(surface.text("Label50"), "File : r.RF");
    EXPECT_EQ(surface.text("Label15"), "Shown");
    EXPECT_EQ(core.SweepResults[1].frequencyMHz, 0.0f);
    // Follows item 1, chosen in RadioGroup2 before the file was opened.
    EXPECT_EQ(core.settings.PlotRange, 1u);
    EXPECT_FALSE(surface.visible("setuppanel"));
    EXPECT_FALSE(surface.visible("Custompanel"));
    EXPECT_TRUE(surface.visible("Reportpanel"));
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(repaints, 1);
}

TEST_F(FileMenuTest, OpeningABrokenResultsFileShowsWhyAndKeepsThePanels)
{
    temp.write("broken.RF", "Software Version\r\n");
    // Both panels start opposite to what a successful open leaves, so any switch made before the
    // failure would show.
    surface.setVisible("setuppanel", true);
    surface.setVisible("Reportpanel", false);
    chooser.answers = {path("broken.RF")};
    menu.Results2Click();
    EXPECT_EQ(
        op.texts("warning"),
        std::vector<std::string>{"Cannot read file \"" + path("broken.RF") +
                                 "\": line 9: missing, the file ends before it; a number was expected."});
    EXPECT_TRUE(surface.visible("setuppanel"));
    EXPECT_FALSE(surface.visible("Reportpanel"));
    EXPECT_EQ(surface.text("Label50"), "");
}

TEST_F(FileMenuTest, OpeningASetupNamesItsFile)
{
    ASSERT_TRUE(WriteSetupFile(core, path("s.STP")));
    forgetRecords();
    chooser.answers = {path("s.STP")};
    menu.SetupOnly1Click();
    EXPECT_EQ(surface.text("Label43"), path("s.STP"));
    EXPECT_EQ(core.setup.customdwelltime, 300);
    EXPECT_EQ(repaints, 1);
}

TEST_F(FileMenuTest, PreScansAreSavedAndLoadedUnderTheirName)
{
    core.preScan[1] = {0.15f, 10};
    chooser.answers = {path("p.PSC")};
    menu.PreScans2Click();
    EXPECT_EQ(core.resultsFile.prescanfilename, path("p.PSC"));
    forgetRecords();
    // Cleared so that the name checked after loading must be set by the load, not left over from
    // the save.
    core.resultsFile.prescanfilename.clear();
    core.preScan[5] = {9.0f, 9};  // the pre-scan held before is cleared

    chooser.answers = {path("p.PSC")};
    menu.PreScans1Click();
    EXPECT_EQ(core.resultsFile.prescanfilename, path("p.PSC"));
    EXPECT_EQ(core.preScan.preScanCount, 1);
    // The file holds one entry, so entry 5 can only be zero if the old table was emptied before
    // loading.
    EXPECT_EQ(core.preScan[5].frequencyMHz, 0.0f);
    EXPECT_TRUE(surface.enabled("Button15"));
    EXPECT_TRUE(surface.visible("Reportpanel"));
    EXPECT_FALSE(surface.visible("setuppanel"));
}

TEST_F(FileMenuTest, TitleFromTheInputBox)
{
    core.resultsFile.title = "Old";
    op.inputs = {std::string("New title")};
    menu.Title1Click();
    EXPECT_EQ(op.texts("input"), std::vector<std::string>{"TALV-8-2 Test Title: Enter Display Title : "});
    EXPECT_EQ(core.resultsFile.title, "New title");
    EXPECT_EQ(surface.text("Label15"), "New title");

    // An empty optional stands for Cancel, which differs from confirming an empty text.
    op.inputs = {std::nullopt};  // Cancel keeps the title
    menu.Label20Click();
    EXPECT_EQ(core.resultsFile.title, "New title");
    EXPECT_EQ(surface.text("Label15"), "New title");
    // The count covers both calls, the cancelled one included.
    EXPECT_EQ(repaints, 2);
}

TEST_F(FileMenuTest, ATitleWithAEuroSignIsSavedAsTheFilesCharacterSetHoldsIt)
{
    op.inputs = {std::string("Test \xe2\x82\xac 5 \xe2\x80\x93 caf\xc3\xa9")};  // UTF-8 from the box
    menu.Title1Click();
    // The title is converted when it is entered, so memory already holds the file's bytes: E2 82
    // AC becomes 80, E2 80 93 becomes 96 and C3 A9 becomes E9. Saving then writes them unchanged.
    EXPECT_EQ(core.resultsFile.title, "Test \x80 5 \x96 caf\xe9");
    chooser.answers = {path("t.RF")};
    menu.Results3Click();
    EXPECT_NE(fileText("t.RF").find("\r\nTest \x80 5 \x96 caf\xe9\r\n"), std::string::npos);
    EXPECT_TRUE(op.texts("warning").empty());

    // "Ω" has no byte in that set: the operator is told, and "?" stands for it.
    op.inputs = {std::string("5 \xce\xa9 load")};
    menu.Title1Click();
    // The two UTF-8 bytes CE A9 are one character and give one "?", not two.
    EXPECT_EQ(core.resultsFile.title, "5 ? load");
    EXPECT_EQ(
        op.texts("warning"),
        std::vector<std::string>{"Characters that the program's files cannot hold (they use the Windows-1252 "
                                 "character set) are kept and saved as \"?\" in the title."});
}

TEST_F(FileMenuTest, ClearAsksFirst)
{
    core.SweepResults[1].frequencyMHz = 1.0f;
    // Taken in order: the first Clear1Click is refused, the second is confirmed.
    op.answers = {false, true};
    menu.Clear1Click();
    EXPECT_EQ(op.texts("confirm"), std::vector<std::string>{"Clear all Results ?"});
    EXPECT_EQ(core.SweepResults[1].frequencyMHz, 1.0f);
    menu.Clear1Click();
    EXPECT_EQ(core.SweepResults[1].frequencyMHz, 0.0f);
    EXPECT_EQ(repaints, 2);
}

}  // namespace
}  // namespace tv82
