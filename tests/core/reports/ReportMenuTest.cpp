// The File menu's report commands: what they hand the printer, the warnings a printer
// or a file brings, the PDF export through its save dialog, and that none of them does
// anything while a run is in progress.
#include <gtest/gtest.h>

#include "app/CoreScopes.h"
#include "core/run/RunBench.h"
#include "ports/Events.h"
#include "records/Colours.h"
#include "reports/ReportCommands.h"
#include "support/RecordingPrinting.h"
#include "support/ScriptedFileChooser.h"
#include "support/TempFolder.h"

namespace tv82::test {
namespace {

// Builds the report menu on a bench core with recorders in place of the printer and the file
// dialog. A test clicks an item through the event table, then looks at what the recorders
// received.
class ReportMenuTest : public ::testing::Test {
protected:
    ReportMenuTest()
    {
        core.settings.resultspath = folder.folder();
        core.resultsFile.title = "Cable 3";
        core.session.clockText = "5 March 2014 09:07";
        core.SweepResults[1] = {10.0f, 0, 10.0f, 0, 0, {}, {}, {}};
        core.SweepResults[2] = {11.0f, 0, 10.0f, 0, 1, {}, {}, {}};
        core.targetline[1] = {10.0f, 10.0f};
        core.targetline[2] = {100.0f, 10.0f};
        core.resultsFile.resultnotes[0] = "a note";
        // Replaces the PDF drawing: the pages are laid out as for the printer and kept for the
        // test, and the text in pdf is returned as the file's content. An empty pdf plays the part
        // of a drawing that failed.
        menu().renderPdf = [this](const ReportDocument& document) {
            rendered.push_back(BuildReportPages(printing.frame, document));
            return pdf;
        };
    }

    ReportMenu& menu() { return commands.menu(); }
    // A failed ASSERT leaves only this helper, not the test that called it, so the item's name is
    // added to the message.
    void click(const char* item) { ASSERT_TRUE(events.fire(item, Event::Click)) << item; }

    TempFolder folder;
    RunBench bench;
    Core& core = bench.core;
    EventTable events;
    RecordingPrinting printing;
    ScriptedFileChooser chooser;
    // The commands come after the members they are given, since members are built in the order of
    // their declaration. The same recorder is passed twice, so printed reports and printed windows
    // are both found in it.
    ReportCommands commands{ReportRecordsOf(core),
                            core.graph,
                            core.run,
                            core.settings,
                            core.operatorBox,
                            events,
                            printing,
                            printing,
                            chooser};
    std::vector<std::vector<PrintedPage>> rendered;
    std::string pdf = "%PDF-1.4 test";
};

TEST_F(ReportMenuTest, TabularAndPlotPrintTheirPagesOnTheChosenPrinter)
{
    click("Results1");
    click("Plot1");
    ASSERT_EQ(printing.reports.size(), 2u);

    const RecordingPrinting::Report& table = printing.reports[0];
    EXPECT_EQ(table.name, "TALV-8-2 Tabular Report");
    EXPECT_FALSE(table.withGraph);
    ASSERT_EQ(table.pages.size(), 1u);
    EXPECT_EQ(table.pages[0].texts[1].text, "TEST : Cable 3");
    // The target line is flat at 10 V, so the target is 10.00 at 11 MHz as well. FAULT comes from
    // the fault set in the second record.
    EXPECT_EQ(table.pages[0].texts.back().text, "2      11.000      10.00       10.00   FAULT");

    const RecordingPrinting::Report& plot = printing.reports[1];
    EXPECT_EQ(plot.name, "TALV-8-2 Plot");
    EXPECT_TRUE(plot.withGraph);
    ASSERT_EQ(plot.pages.size(), 1u);
    EXPECT_TRUE(plot.pages[0].graph);
    EXPECT_EQ(plot.pages[0].texts[9].text, "a note");
    EXPECT_TRUE(bench.op.shown.empty());
}

TEST_F(ReportMenuTest, ThePrintedPlotOfASingleStaircaseShowsItsLastLevelAndVerdict)
{
    // A staircase of three levels as it ends: standing on its last record, a fault there.
    core.setup.testmode = testmode::Single;
    // Three levels, 2, 4 and 6 V, at one frequency. They go into SingleResults, while the
    // fixture's sweep records stay in SweepResults, so a plot drawn from the wrong table would
    // differ.
    for (int n = 1; n <= 3; ++n) core.SingleResults[n] = {25.0f, 0, 2.0f * n, 0, 0, {}, {}, {}};
    core.SingleResults[3].eutFault = 1;
    core.currentPoint = 3;
    click("Plot1");
    ASSERT_EQ(printing.reports.size(), 1u);

    std::vector<PictureBox> strip;
    // A shape may be of another kind, for which get_if gives null, so the null check has to come
    // before top is read. Boxes with their top at 322 are collected in drawing order.
    for (const PictureShape& shape : printing.reports[0].graph.shapes)
        if (const auto* box = std::get_if<PictureBox>(&shape); box != nullptr && box->top == 322)
            strip.push_back(*box);
    ASSERT_EQ(strip.size(), 3u);
    EXPECT_EQ(strip[2].left, 34);
    EXPECT_EQ(strip[2].fill, colour::Black);
}

TEST_F(ReportMenuTest, ScreendumpPrintsTheMainWindowFittedAndPrinterSetupOpensThePageSetup)
{
    click("Screendump1");
    click("PrinterSetup1");
    ASSERT_EQ(printing.printed.size(), 1u);
    EXPECT_EQ(printing.printed[0].first, "TV82Screen");
    EXPECT_EQ(printing.printed[0].second, WindowPrinting::Size::FitPage);
    EXPECT_EQ(printing.pageSetups, 1);
}

TEST_F(ReportMenuTest, APrinterThatTakesNothingIsToldACancelIsNot)
{
    // An outcome that failed with a text leads to a warning with that text; one that failed with
    // an empty text counts as a cancel and stays silent.
    printing.outcome = {false, "The printer \"Lab\" did not take the report; nothing was printed."};
    click("Results1");
    click("Screendump1");
    printing.outcome = {false, ""};
    click("Plot1");
    // Two warnings for the first two clicks and none for the cancelled plot.
    EXPECT_EQ(
        bench.op.texts("warning"),
        (std::vector<std::string>(2, "The printer \"Lab\" did not take the report; nothing was printed.")));
}

TEST_F(ReportMenuTest, ExportPdfWritesTheWholeReportToTheChosenFile)
{
    const std::string file = folder.folder() + "report.pdf";
    chooser.answers = {file};
    click("ExportPDF1");
    ASSERT_EQ(chooser.requests.size(), 1u);
    const FileDialogRequest& dialog = chooser.requests[0].dialog;
    EXPECT_EQ(chooser.requests[0].kind, "save");
    EXPECT_EQ(dialog.title, "Export Report as PDF");
    EXPECT_EQ(dialog.filter, "PDF Files|*.pdf");
    EXPECT_EQ(dialog.defaultExtension, "pdf");
    EXPECT_EQ(dialog.initialFolder, folder.folder());
    EXPECT_TRUE(dialog.askBeforeOverwriting);
    EXPECT_EQ(TempFolder::read(file), pdf);
    // The tabular page, no end of a run, then the plot page.
    ASSERT_EQ(rendered.size(), 1u);
    ASSERT_EQ(rendered[0].size(), 2u);
    // Five heading texts and two rows. An end-of-run line would make it eight.
    EXPECT_EQ(rendered[0][0].texts.size(), 7u);
    EXPECT_TRUE(rendered[0][1].graph);

    // The chooser's one answer was used by the first click. A cancelled dialog must return before
    // anything is drawn, so rendered does not grow.
    click("ExportPDF1");  // cancelled
    EXPECT_EQ(rendered.size(), 1u);
}

TEST_F(ReportMenuTest, ExportPdfTellsWhyNothingWasWritten)
{
    // Nothing was drawn, so no file may appear, not even an empty one.
    pdf.clear();
    chooser.answers = {folder.folder() + "none.pdf"};
    click("ExportPDF1");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "none.pdf"));

    pdf = "%PDF";
    const std::string into = folder.folder() + "afolder";
    // A folder under the chosen name cannot be opened as a file, which makes the write fail on
    // purpose.
    std::filesystem::create_directories(into);
    chooser.answers = {into};
    click("ExportPDF1");
    const std::vector<std::string> warnings = bench.op.texts("warning");
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "The report could not be drawn as a PDF.");
    // rfind from position 0 tests for a beginning; the rest of the message is left open.
    EXPECT_EQ(warnings[1].rfind("Cannot write file \"" + into + "\"", 0), 0u) << warnings[1];
    EXPECT_TRUE(std::filesystem::is_directory(into));
}

TEST_F(ReportMenuTest, NothingOpensWhileARunIsInProgress)
{
    bench.Connect();
    chooser.answers = {folder.folder() + "report.pdf"};
    bool tried = false;
    // The clicks happen inside the run, from a hook called when it first settles. The tried flag
    // proves that the hook was reached; without it the empty recorders below would prove nothing.
    bench.OnFirst(RunState::Settling, [&] {
        for (const char* item : {"Plot1", "Results1", "PrinterSetup1", "Screendump1", "ExportPDF1"})
            click(item);
        tried = true;
    });
    bench.ShortPreScan();
    ASSERT_TRUE(tried);
    EXPECT_TRUE(printing.reports.empty());
    EXPECT_TRUE(printing.printed.empty());
    EXPECT_EQ(printing.pageSetups, 0);
    EXPECT_TRUE(chooser.requests.empty());

    // The same item works again once the run is over, so it was the run that held it back.
    click("Results1");  // after the run
    EXPECT_EQ(printing.reports.size(), 1u);
}

}  // namespace
}  // namespace tv82::test
