// "--report": the runner hands the report, with how the run ended, to the PDF drawing
// it was given and writes the bytes it gets back, also after a run that ended early;
// a report it could not write is refused before the instrument is touched.
#include <gtest/gtest.h>

#include "RunnerBench.h"
#include "app/Core.h"
#include "cli/ExitStatus.h"
#include "reports/ReportDocument.h"

namespace tv82::test {
namespace {

using cli::RunnerOptions;
namespace exitstatus = cli::exitstatus;

// Swaps the bench's PDF drawing for a callback that lays the report out itself, notes what the
// pages say and returns a short fixed text in place of a PDF. The runner passes the document in
// and gets bytes back; a non-empty answer goes into the report file unchanged, while an empty one
// counts as a failed drawing. The tests then compare the notes, the file and standard error. A
// stop and a normal end go through the same path and differ only in the end text and the number of
// rows.
struct DrawnReport {
    std::string runEnd;
    std::vector<std::string> firstPageRows;
    size_t pages = 0;
};

ReportPdfRenderer Recording(std::vector<DrawnReport>& drawn)
{
    return [&drawn](const ReportDocument& document) {
        // Laying the pages out here checks the printed text without reading a PDF. The page count
        // is taken from the whole layout, the rows from the first page only.
        const std::vector<PrintedPage> pages = BuildReportPages(ComputePageFrame(6600, 10000), document);
        DrawnReport seen{document.runEnd, {}, pages.size()};
        for (const PageText& text : pages.front().texts)
            if (text.font.face == Typeface::CourierNew) seen.firstPageRows.push_back(text.text);
        drawn.push_back(seen);
        return std::string("%PDF-1.4 report");
    };
}

TEST(RunnerReport, TheReportSaysHowTheRunEndedAndListsWhatWasRecordedAlsoAfterAStop)
{
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped" : "to the end");
        RunnerBench bench;
        std::vector<DrawnReport> drawn;
        bench.renderReport = Recording(drawn);
        if (stopped) bench.InterruptTestAt(2, RunState::Dwelling);
        RunnerOptions options;
        options.setupFile = bench.Setup();
        options.reportFile = bench.Path("out/report.pdf");
        options.jsonFile = bench.Path("summary.json");
        EXPECT_EQ(bench.Run(options), stopped ? exitstatus::RunFailed : exitstatus::Passed);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].runEnd, stopped ? "The Run has been Stopped by User. " : "The Run has Ended. ");
        // A stop in the dwell of point 2 still lists that point, so two rows are expected, against
        // three for a full run.
        const std::vector<std::string> rows =
            stopped ? std::vector<std::string>{"1      10.000      10.00       10.00   OK   ",
                                               "2      11.000      10.00       10.00   OK   "}
                    : std::vector<std::string>{"1      10.000      10.00       10.00   OK   ",
                                               "2      11.000      10.00       10.00   OK   ",
                                               "3      12.000      10.00       10.00   OK   "};
        EXPECT_EQ(drawn[0].firstPageRows, rows);
        EXPECT_EQ(drawn[0].pages, 2u);
        EXPECT_EQ(TempFolder::read(options.reportFile), "%PDF-1.4 report");
        // The summary names the report by the path given in the options, in quotes.
        EXPECT_NE(TempFolder::read(options.jsonFile).find("\"" + options.reportFile + "\""),
                  std::string::npos);
    }
}

TEST(RunnerReport, AReportThatCannotBeWrittenIsRefusedBeforeTheRunAndOneNotDrawnIsABadFile)
{
    // Without a renderReport the option is refused outright, with a single line on standard error.
    RunnerBench bench;
    RunnerOptions options;
    options.setupFile = bench.Setup();
    options.reportFile = bench.Path("report.pdf");
    EXPECT_EQ(bench.Run(options), exitstatus::BadInput);
    EXPECT_EQ(bench.ErrLines(),
              std::vector<std::string>{"tv82 run: --report: this program cannot draw the report"});

    std::vector<DrawnReport> drawn;
    bench.renderReport = Recording(drawn);
    bench.err.str("");
    // A folder at the target path is found before drawing, so the callback is not called.
    std::filesystem::create_directories(bench.Path("folder.pdf"));
    options.reportFile = bench.Path("folder.pdf");
    EXPECT_EQ(bench.Run(options), exitstatus::BadInput);
    EXPECT_EQ(bench.ErrLines(),
              std::vector<std::string>{"tv82 run: Cannot write file \"" + options.reportFile +
                                       "\": it is a folder, not a file; it is left as it is."});
    // Nothing clears the writes between the two runs, so this covers both refusals.
    EXPECT_TRUE(bench.adapter.writes().empty());
    EXPECT_TRUE(drawn.empty());

    RunnerBench failing;
    // An empty string means the drawing failed. The runner must then leave no empty file behind.
    failing.renderReport = [](const ReportDocument&) { return std::string(); };
    options.setupFile = failing.Setup();
    options.reportFile = failing.Path("report.pdf");
    EXPECT_EQ(failing.Run(options), exitstatus::BadInput);
    EXPECT_TRUE(failing.ErrHas("tv82 run: Cannot write file \"" + options.reportFile +
                               "\": the report could not be drawn."))
        << failing.err.str();
    EXPECT_FALSE(std::filesystem::exists(options.reportFile));
}

}  // namespace
}  // namespace tv82::test
