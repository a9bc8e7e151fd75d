/*
 * Drives the folder dialog through its activation and button handlers, with an in-memory surface
 * for its two edit fields and scripted answers for the folder pickers. Activation copies the
 * stored folders into the fields. The pickers change the fields, and accepting checks both texts
 * before it stores them, creates the folders and saves the settings file. Each test starts from
 * the fixture's folders inside a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/CoreScopes.h"
#include "core/storage/FilesFixture.h"
#include "storage/FileOptions.h"

namespace tv82 {
namespace {

namespace fs = std::filesystem;

class FileOptionsTest : public test::FilesFixture {
protected:
    void type(const std::string& results, const std::string& userData)
    {
        surface.setText("Fileform.Edit2", results);
        surface.setText("Fileform.Edit3", userData);
    }

    // The dialog is built after the fixture's constructor has filled in the settings and the
    // settings file's place. Its last argument is the save action, so an accept writes a real file
    // that the tests can read.
    FileOptions dialog{core.settings, core.surface, core.operatorBox, chooser,
                       [this] { SaveSettings(core); }};
};

TEST_F(FileOptionsTest, EachActivationShowsTheStoredFolders)
{
    // Before the first activation the field holds a placeholder, so the checks below can pass only
    // if FormActivate filled it.
    EXPECT_EQ(surface.text("Fileform.Edit2"), "Path");
    dialog.FormActivate();
    EXPECT_EQ(surface.text("Fileform.Edit2"), core.settings.resultspath);
    EXPECT_EQ(surface.text("Fileform.Edit3"), core.settings.userdatapath);

    // Text typed without accepting must not survive: the second activation overwrites both fields
    // from the settings.
    type("/typed/then/cancelled", "/typed/too");
    dialog.FormActivate();
    EXPECT_EQ(surface.text("Fileform.Edit2"), core.settings.resultspath);
    EXPECT_EQ(surface.text("Fileform.Edit3"), core.settings.userdatapath);
}

TEST_F(FileOptionsTest, PickersOpenOnTheStoredFolderAndEmptyTheFieldWhenCancelled)
{
    dialog.FormActivate();
    // One answer is used up per picker, in order: the results picker gets a folder, and the empty
    // optional stands for a cancel in the system data picker.
    chooser.answers = {temp.folder() + "picked", std::nullopt};
    dialog.Button3Click();
    dialog.Button5Click();
    EXPECT_EQ(surface.text("Fileform.Edit2"), temp.folder() + "picked");
    EXPECT_EQ(surface.text("Fileform.Edit3"), "");

    ASSERT_EQ(chooser.requests.size(), 2u);
    EXPECT_EQ(chooser.requests[0].kind, "folder");
    EXPECT_EQ(chooser.requests[0].dialog.title, "TALV-8-2 Results Path");
    EXPECT_EQ(chooser.requests[0].dialog.initialFolder, core.settings.resultspath);
    EXPECT_TRUE(chooser.requests[0].allowNewFolder);
    EXPECT_EQ(chooser.requests[1].dialog.title, "TALV-8-2 System Data Path");
    EXPECT_EQ(chooser.requests[1].dialog.initialFolder, core.settings.userdatapath);
    EXPECT_TRUE(chooser.requests[1].allowNewFolder);
}

TEST_F(FileOptionsTest, AcceptStoresFoldersEndingWithASlashCreatesThemAndSaves)
{
    // One path lacks the final slash and the other has it, so both branches show: a slash is added
    // where missing and not doubled where present.
    type(temp.folder() + "Data/Results", temp.folder() + "Data/System/");
    EXPECT_TRUE(dialog.Button1Click());
    EXPECT_EQ(core.settings.resultspath, temp.folder() + "Data/Results/");
    EXPECT_EQ(core.settings.userdatapath, temp.folder() + "Data/System/");
    EXPECT_TRUE(fs::is_directory(temp.path() / "Data" / "Results"));
    EXPECT_TRUE(fs::is_directory(temp.path() / "Data" / "System"));
    const std::string settings = fileText("config/TV82.INI");
    EXPECT_NE(settings.find("resultspath=" + temp.folder() + "Data/Results/\r\n"), std::string::npos);
    EXPECT_NE(settings.find("userdatapath=" + temp.folder() + "Data/System/\r\n"), std::string::npos);
    EXPECT_TRUE(op.shown.empty());
}

TEST_F(FileOptionsTest, EmptyOrRelativeFoldersAreRefusedAndNothingChanges)
{
    const std::string results = core.settings.resultspath;
    const std::string userData = core.settings.userdatapath;
    struct Case {
        std::string results;
        std::string userData;
        std::string warning;
    };
    // In each case one of the two folders is acceptable, yet neither may be stored. Both texts
    // therefore have to be checked before the first setting changes.
    const Case cases[] = {
        {"", "/x/",
         "\"Path for Storing Results\" is empty. Choose a folder, or Cancel to keep \"" + results + "\"."},
        {"/x/", "",
         "\"Path for System Data (Transducer Data, Limit and INI Files etc.)\" is empty. Choose a folder, or "
         "Cancel to keep \"" +
             userData + "\"."},
        {"Results", "/x/",
         "\"Path for Storing Results\" must be a full path, starting with \"/\": \"Results\"."},
    };
    for (const Case& c : cases) {
        op.clear();
        type(c.results, c.userData);
        EXPECT_FALSE(dialog.Button1Click());
        EXPECT_EQ(op.texts("warning"), std::vector<std::string>{c.warning});
        EXPECT_EQ(core.settings.resultspath, results);
        EXPECT_EQ(core.settings.userdatapath, userData);
    }
    // The fixture writes no settings file, so its absence shows that no refused accept reached the
    // save.
    EXPECT_FALSE(fs::exists(temp.path() / "config" / "TV82.INI"));
}

TEST_F(FileOptionsTest, AFolderThatCannotBeCreatedIsReportedAndStored)
{
    // An ordinary file takes the name that the path needs as a folder, so creating "file/Results/"
    // has to fail.
    temp.write("file", "");
    type(temp.folder() + "file/Results", temp.folder() + "System");
    EXPECT_TRUE(dialog.Button1Click());
    ASSERT_EQ(op.texts("warning").size(), 1u);
    // Only the start of the warning is compared, since the reason after the colon is system text
    // that may differ.
    EXPECT_EQ(op.texts("warning")[0].rfind(
                  "The folder \"" + temp.folder() + "file/Results/\" could not be created: ", 0),
              0u);
    EXPECT_EQ(core.settings.resultspath, temp.folder() + "file/Results/");
}

}  // namespace
}  // namespace tv82
