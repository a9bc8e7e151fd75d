// A run started in the window over results that were never saved: the question comes
// first, before anything is sent, and its answer decides whether they are saved, replaced
// or kept with no run started.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/MainScreen.h"
#include "core/run/RunBench.h"
#include "storage/RecoveryJournal.h"
#include "storage/ResultsFile.h"
#include "support/RecordingWindows.h"
#include "support/ScriptedFileChooser.h"
#include "support/TempFolder.h"

namespace tv82::test {
namespace {

class UnsavedResults : public ::testing::Test {
protected:
    UnsavedResults()
    {
        bench.core.settings.userdatapath = temp.folder() + "data/";
        bench.core.settings.resultspath = temp.folder() + "results/";
        bench.core.journal.Enable();
        bench.Connect();
        bench.ShortPreScan();
        press("Button15");  // the first test: nothing to ask about yet
        EXPECT_TRUE(bench.op.texts("yesNoCancel").empty());
        EXPECT_EQ(RecordedRows(bench.core.SweepResults, bench.core.currentPoint), 3);
        marker();
        bench.op.clear();
        bench.Sent();
    }

    void press(const char* button) { screen.events().fire(button, Event::Click); }
    // A mark on the last test's results, gone once a new run replaces them.
    void marker() { bench.core.SweepResults[1].recordedLevelVolts = 7.5f; }
    bool resultsKept() const { return bench.core.SweepResults[1].recordedLevelVolts == 7.5f; }
    std::filesystem::path journal() const { return bench.core.journal.PathOf(JournalKind::Results); }

    TempFolder temp;
    RunBench bench;
    RecordingWindows windows;
    ScriptedFileChooser chooser;
    MainScreen screen{bench.core, windows, chooser};
};

TEST_F(UnsavedResults, CancelStartsNothingAndKeepsTheResultsAndTheirJournal)
{
    const std::string journalBefore = TempFolder::read(journal());
    for (const char* button : {"Button15", "Button2"}) {
        SCOPED_TRACE(button);
        bench.op.clear();
        bench.op.choices = {Answer::Cancel};
        press(button);
        EXPECT_EQ(bench.op.texts("yesNoCancel"), std::vector<std::string>{screen::UnsavedResultsQuestion});
        EXPECT_TRUE(bench.Sent().empty());
        EXPECT_TRUE(resultsKept());
        EXPECT_EQ(TempFolder::read(journal()), journalBefore);
        EXPECT_TRUE(chooser.requests.empty());
    }
}

TEST_F(UnsavedResults, NoLetsTheNewRunReplaceThem)
{
    bench.op.choices = {Answer::No};
    press("Button15");
    EXPECT_EQ(bench.op.texts("yesNoCancel"), std::vector<std::string>{screen::UnsavedResultsQuestion});
    EXPECT_FALSE(bench.Sent().empty());
    EXPECT_FALSE(resultsKept());
    EXPECT_TRUE(chooser.requests.empty());
}

TEST_F(UnsavedResults, YesSavesThemFirstAndANewRunAfterTheSaveIsNotAskedAbout)
{
    const std::string saved = temp.folder() + "results/kept.RF";
    bench.op.choices = {Answer::Yes};
    chooser.answers = {saved};
    press("Button15");
    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_EQ(chooser.requests[0].kind, "save");
    const std::string file = TempFolder::read(saved);
    EXPECT_NE(file.find("\r\n   10.00,  7.50,"), std::string::npos) << file;  // the marked results
    EXPECT_FALSE(bench.Sent().empty());
    EXPECT_FALSE(resultsKept());

    // The new run's results are unsaved in turn; once saved, the next run just starts.
    bench.op.clear();
    chooser.answers = {temp.folder() + "results/second.RF"};
    ASSERT_TRUE(screen.fileMenu().SaveResultsAs());
    press("Button15");
    EXPECT_TRUE(bench.op.texts("yesNoCancel").empty());
    EXPECT_FALSE(bench.Sent().empty());
}

TEST_F(UnsavedResults, YesWithSaveAsCancelledStartsNothing)
{
    bench.op.choices = {Answer::Yes};
    press("Button15");  // the chooser has no answer: cancelled
    EXPECT_EQ(chooser.requests.size(), 1u);
    EXPECT_TRUE(bench.Sent().empty());
    EXPECT_TRUE(resultsKept());
    EXPECT_TRUE(std::filesystem::exists(journal()));
}

}  // namespace
}  // namespace tv82::test
