// The headless runner's enhanced tests against the simulated instrument: the setup's
// CDN taken from the user data folder, sweeps and the Single Frequency staircase, and
// the results file they leave.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RunnerBench.h"
#include "cli/ExitStatus.h"
#include "reports/ReportDocument.h"
#include "storage/ResultsFile.h"

namespace tv82::test {
namespace {

using cli::RunnerOptions;
namespace exitstatus = cli::exitstatus;

// The path is joined by literal concatenation, so TV82_SOURCE_DIR has to be a string literal.
constexpr const char* DemoCdn = TV82_SOURCE_DIR "/scripts/demo/E8201-0042.txt";

void InstallDemoCdn(RunnerBench& bench)
{
    // The data folder is the one the bench's settings file names as userdatapath. copy_file
    // creates no folders and throws if the target exists, so call this once per bench, after its
    // constructor.
    std::filesystem::copy_file(DemoCdn, bench.folder.path() / "data" / "E8201-0042.txt");
}

SetupSpec EnhancedSingle()
{
    SetupSpec spec;
    // One frequency, 100 MHz, with the level going from 1 in steps of 1 up to 3: three steps,
    // hence the three rows and three targets checked further down.
    spec.afterwards = [](TestSetup& t) {
        t.testtype = testtype::Enhanced;
        t.cdnname = "E8201-0042";
        t.cdnfile = "E8201-0042.txt";
        t.testmode = testmode::Single;
        t.Currentfreq = 100;
        t.startlevel = 1;
        t.steplevel = 1;
        t.endlevel = 3;
        t.singledwelltime = 1;
    };
    return spec;
}

TEST(RunnerEnhanced, TheShippedEnhancedDemoRunsOnItsCdn)
{
    RunnerBench bench;
    InstallDemoCdn(bench);
    RunnerOptions options;
    options.setupFile = TV82_SOURCE_DIR "/scripts/demo/enhanced.STP";
    options.resultsFile = bench.Path("enhanced.RF");

    EXPECT_EQ(bench.Run(options), exitstatus::Passed);
    // The comparison is with the whole error stream, so any extra warning fails the test. The
    // trailing space belongs to the end text.
    EXPECT_EQ(bench.ErrLines(), std::vector<std::string>{"message: The Run has Ended. "});
    const std::vector<std::string> rows = bench.ResultRows(options.resultsFile);
    ASSERT_EQ(rows.size(), 3u);
    // Field 1 is the frequency, which must be exactly 10, 11 and 12 MHz. Field 2 is the level,
    // which is only held to within 0.2 of 10.
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_DOUBLE_EQ(ResultsFieldValue(rows[i], 1), 10.0 + static_cast<double>(i)) << rows[i];
        EXPECT_NEAR(ResultsFieldValue(rows[i], 2), 10.0, 0.2) << rows[i];
    }
    // Left safe on the feedback input: output off, then the link closed.
    const std::vector<std::string>& writes = bench.adapter.writes();
    // The size is unsigned, so size() - 2 below would wrap around with fewer than two writes.
    ASSERT_GE(writes.size(), 2u);
    EXPECT_EQ(writes[writes.size() - 2], "01,03,4B,00,04");
    EXPECT_FALSE(bench.adapter.model().outputOn());
}

TEST(RunnerEnhanced, ASingleFrequencySetupClimbsItsStaircaseAndReportsEachStepsTarget)
{
    RunnerBench bench;
    InstallDemoCdn(bench);
    std::vector<std::string> reportRows;
    // The renderer receives the report document, so the test lays out the tabular pages itself and
    // keeps just the Courier New texts, which are the record rows. It captures reportRows by
    // reference, so that vector must outlive the run.
    bench.renderReport = [&reportRows](const ReportDocument& document) {
        for (const PrintedPage& page : BuildTabularReport(ComputePageFrame(6600, 10000), document.tabular))
            for (const PageText& text : page.texts)
                if (text.font.face == Typeface::CourierNew) reportRows.push_back(text.text);
        return std::string("%PDF-1.4 report");
    };
    RunnerOptions options;
    options.setupFile = bench.Setup(EnhancedSingle());
    options.resultsFile = bench.Path("single.RF");
    options.reportFile = bench.Path("single.pdf");

    EXPECT_EQ(bench.Run(options), exitstatus::Passed);
    const std::vector<std::string> out = bench.OutLines();
    ASSERT_EQ(out.size(), 3u);
    // rfind with position 0 tests for a prefix. The level's last digit is left open because it may
    // differ slightly from the target.
    EXPECT_EQ(out[0].rfind("point 1  100.000 MHz  1.0", 0), 0u) << out[0];
    EXPECT_EQ(out[2].rfind("point 3  100.000 MHz  ", 0), 0u) << out[2];
    const std::vector<std::string> rows = bench.ResultRows(options.resultsFile);
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_DOUBLE_EQ(ResultsFieldValue(rows[i], 1), 100.0) << rows[i];
        EXPECT_NEAR(ResultsFieldValue(rows[i], 2), 1.0 + static_cast<double>(i), 0.05) << rows[i];
    }
    // The report lists the Single records, each with the level its step was set to.
    ASSERT_EQ(reportRows.size(), 3u);
    // Unlike the results file, the report column must show the exact target. It is 12 characters
    // wide, starts at offset 24 and is aligned right, so "1.00" has eight spaces before it.
    const char* targets[] = {"        1.00", "        2.00", "        3.00"};
    for (size_t i = 0; i < reportRows.size(); ++i) {
        // The first 14 characters are a one-digit point number, five spaces, "100.000" and a
        // space.
        EXPECT_EQ(reportRows[i].substr(0, 14), std::to_string(i + 1) + "     100.000 ") << reportRows[i];
        EXPECT_EQ(reportRows[i].substr(24, 12), targets[i]) << reportRows[i];
    }
}

TEST(RunnerEnhanced, AMissingCdnFileIsABadInput)
{
    // InstallDemoCdn is left out, so the data folder lacks the file the setup names. The run has
    // to be refused before a results file is created, a point is printed or the output is switched
    // on, which the checks at the end confirm.
    RunnerBench bench;
    RunnerOptions options;
    options.setupFile = TV82_SOURCE_DIR "/scripts/demo/enhanced.STP";
    options.resultsFile = bench.Path("enhanced.RF");

    EXPECT_EQ(bench.Run(options), exitstatus::BadInput);
    const std::vector<std::string> err = bench.ErrLines();
    ASSERT_FALSE(err.empty());
    EXPECT_NE(err.back().find("its CDN file \"E8201-0042.txt\" cannot be read"), std::string::npos)
        << err.back();
    EXPECT_FALSE(std::filesystem::exists(options.resultsFile));
    EXPECT_TRUE(bench.OutLines().empty());
    EXPECT_FALSE(bench.adapter.model().outputOn());
}

}  // namespace
}  // namespace tv82::test
