// The results as CSV: the results file's columns under a header row, numbers that a
// spreadsheet reads back exactly, and channel names that cannot break the columns.
#include <gtest/gtest.h>

#include <filesystem>
#include <locale>
#include <string>
#include <vector>

#include "app/CoreScopes.h"
#include "core/run/RunBench.h"
#include "core/storage/FilesFixture.h"
#include "files/FileMenu.h"
#include "storage/ResultsCsv.h"
#include "support/ScriptedFileChooser.h"
#include "support/TempFolder.h"

namespace tv82 {
namespace {

// The maxima are 2.5, 3.5, 4.5 and 5.5 for the four channels, so a column in the wrong place
// shows. These values and 0.125 are exact in binary, which keeps the expected text short.
ResultRecord Record(float frequencyMHz, float levelVolts, uint16_t eutFault)
{
    ResultRecord record;
    record.frequencyMHz = frequencyMHz;
    record.recordedLevelVolts = levelVolts;
    record.eutFault = eutFault;
    for (size_t channel = 0; channel < ChannelCount; ++channel) {
        record.channelMax[channel] = 2.5f + static_cast<float>(channel);
        record.channelMin[channel] = 0.125f;
    }
    return record;
}

// A comma as the decimal point, as a German or French desktop has it.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(ResultsCsv, HeaderInUtf8AndRowsWithExactNumbersWhateverTheLocale)
{
    // The locale takes ownership of the facet and deletes it, so the plain new leaks nothing. The
    // global locale is what newly made streams use, so numbers formatted through one would come
    // out with a comma and split their column.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    EutChannels channels{};
    // "Vidéo" as the program keeps it (Windows-1252), written as UTF-8.
    const char* names[] = {"Vid\xe9o", "Audio, left", "say \"hi\"", " Chan4"};
    for (size_t i = 0; i < channels.size(); ++i) channels[i].name = names[i];
    ResultTable results;
    results[1] = Record(0.15f, 10.0f, 0);
    results[2] = Record(0.1515f, 3.25f, 1);

    const std::vector<std::string> lines = ResultsCsvLines(channels, results, 2);
    // The old locale is restored before the first check because a failing ASSERT leaves the test
    // at once, and later tests would then run with decimal commas.
    std::locale::global(before);

    ASSERT_EQ(lines.size(), 3u);
    // A name with a comma, a quote or a leading blank puts its whole heading in quotes, and a
    // quote inside is doubled. Each channel gives two headings, maximum before minimum, in the
    // order of the values in the rows.
    EXPECT_EQ(
        lines[0],
        "Frequency (MHz),Level (V),EUT,Vid\xc3\xa9o max (V),Vid\xc3\xa9o min (V),\"Audio, left max (V)\","
        "\"Audio, left min (V)\",\"say \"\"hi\"\" max (V)\",\"say \"\"hi\"\" min (V)\","
        "\" Chan4 max (V)\",\" Chan4 min (V)\"");
    // 0.15 and 0.1515 MHz stay apart (the results file's two decimals would make both 0.15).
    EXPECT_EQ(lines[1], "0.15,10,0,2.5,0.125,3.5,0.125,4.5,0.125,5.5,0.125");
    EXPECT_EQ(lines[2], "0.1515,3.25,1,2.5,0.125,3.5,0.125,4.5,0.125,5.5,0.125");
}

TEST(ResultsCsv, OnlyRecordedPointsBecomeRows)
{
    const EutChannels channels{};
    // The sizes below include the header row, so 2 means one point and 1 means none. The last
    // argument limits how far the table is searched; within that limit a point without a record
    // gives no row.
    ResultTable results;
    results[1] = Record(10.0f, 1.0f, 0);
    // Point 2 was never recorded: the run ended while it was settling.
    EXPECT_EQ(ResultsCsvLines(channels, results, 2).size(), 2u);
    EXPECT_EQ(ResultsCsvLines(channels, results, 1).size(), 2u);
    EXPECT_EQ(ResultsCsvLines(channels, results, 0).size(), 1u);
    // The program starts with point 1 current and nothing recorded.
    EXPECT_EQ(ResultsCsvLines(channels, ResultTable{}, 1).size(), 1u);
}

// The menu works on the fixture's core, settings and chooser, which exist before it because a base
// class is constructed before the members of the derived class. Tests queue the user's choice in
// chooser.answers and find the dialogs opened in chooser.requests.
class ExportCsvTest : public test::FilesFixture {
protected:
    FileMenu menu{DocumentScopeOf(core), core.settings, chooser};
};

TEST_F(ExportCsvTest, WritesTheShownResultsToTheChosenFile)
{
    core.SweepResults[1] = Record(10.0f, 3.0f, 0);
    core.SweepResults[2] = Record(10.5f, 3.0f, 1);
    // The current point sets how far the export goes, so it has to be at 2 for the second record
    // to be written.
    core.currentPoint = 2;
    chooser.answers = {path("out/run.csv")};

    menu.ExportCSV1Click();

    ASSERT_EQ(chooser.requests.size(), 1u);
    const FileDialogRequest& dialog = chooser.requests[0].dialog;
    EXPECT_EQ(chooser.requests[0].kind, "save");
    EXPECT_EQ(dialog.title, "Export Results as CSV");
    EXPECT_EQ(dialog.filter, "CSV Files|*.csv");
    EXPECT_EQ(dialog.defaultExtension, "csv");
    EXPECT_EQ(dialog.initialFolder, core.settings.resultspath);
    EXPECT_TRUE(dialog.askBeforeOverwriting);
    // The file starts with the UTF-8 byte order mark, by which spreadsheets recognise the
    // encoding, and its lines end in CR LF. The mark is a literal of its own because the F of
    // "Frequency" is a hexadecimal digit and would otherwise be read as part of the last escape.
    EXPECT_EQ(fileText("out/run.csv"),
              "\xef\xbb\xbf"
              "Frequency (MHz),Level (V),EUT,Video max (V),Video min (V),Audio max (V),Audio min (V),"
              "Chan3 max (V),Chan3 min (V),Chan4 max (V),Chan4 min (V)\r\n"
              "10,3,0,2.5,0.125,3.5,0.125,4.5,0.125,5.5,0.125\r\n"
              "10.5,3,1,2.5,0.125,3.5,0.125,4.5,0.125,5.5,0.125\r\n");
    EXPECT_TRUE(op.shown.empty());
}

TEST_F(ExportCsvTest, AFileThatCannotBeWrittenIsReportedAndCancelWritesNothing)
{
    // No answer is queued, which the chooser treats as a cancelled dialog; that must not bring up
    // a message.
    menu.ExportCSV1Click();  // cancelled
    EXPECT_TRUE(op.shown.empty());

    // An ordinary file stands where the path needs a folder, so opening the target fails whatever
    // rights the test runs with.
    temp.write("blocker", "");
    chooser.answers = {path("blocker/run.csv")};
    menu.ExportCSV1Click();
    ASSERT_EQ(op.texts("warning").size(), 1u);
    // The warning has to name the file, so that the user knows which export failed.
    EXPECT_NE(op.texts("warning")[0].find(path("blocker/run.csv")), std::string::npos);
}

TEST(ExportCsv, OpensNoDialogWhileARunIsInProgress)
{
    test::RunBench bench;
    test::ScriptedFileChooser chooser;
    test::TempFolder temp;
    FileMenu menu{DocumentScopeOf(bench.core), bench.core.settings, chooser};
    bench.Connect();
    bench.ShortPreScan();
    // With an answer ready, a dialog opened by mistake would go on to write this file, so its
    // absence below means something.
    chooser.answers = {temp.folder() + "during.csv"};
    // The click has to be registered before the run is started, since it is made from within the
    // run, when the dwelling state is first reached.
    bench.OnFirst(RunState::Dwelling, [&] { menu.ExportCSV1Click(); });
    bench.core.runs.Button15Click();

    EXPECT_TRUE(chooser.requests.empty());
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "during.csv"));
    // The message about the end of the run is the only one: the export refused during the run adds
    // none to these texts and does not disturb the run.
    EXPECT_EQ(bench.ErrorTexts(), std::vector<std::string>{"The Run has Ended. "});
}

}  // namespace
}  // namespace tv82
