// The runner's exports for the lab: the results as CSV and a JSON summary of the run,
// checked here and, where python3 is at hand, read by Python's csv and json modules
// against the keys the README documents.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RunnerBench.h"
#include "app/Core.h"
#include "cli/ExitStatus.h"

namespace tv82::test {
namespace {

using cli::RunnerOptions;
namespace exitstatus = cli::exitstatus;

// Channel B reads 4.2 V (above its 3 V threshold) from 10.5 to 11.5 MHz.
constexpr const char* EutFailingProfile = "eut.fail = B 10.5 11.5 4.2\n";

// Splits at CRLF only. Text after the last CRLF is dropped, so a final row without its line ending
// would go uncounted, and a bare line feed would not split a row.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

TEST(RunnerExports, CsvAndSummaryOfARunWithAnEutFault)
{
    // The setup's points are 10, 11 and 12 MHz, so the failing band from 10.5 to 11.5 catches only
    // the second one.
    RunnerBench bench(EutFailingProfile);
    // A fixed local time makes the summary's times predictable. Start and end come out equal here.
    bench.clock.setLocal({2025, 3, 4, 9, 7, 5});
    RunnerOptions options;
    options.setupFile = bench.Setup();
    options.resultsFile = bench.Path("test.RF");
    // The bench makes no "out" folder, so this also checks that the runner creates the folder of
    // an export.
    options.csvFile = bench.Path("out/test.csv");
    options.jsonFile = bench.Path("out/test.json");

    ASSERT_EQ(bench.Run(options), exitstatus::EutFaulted);

    const std::vector<std::string> csv = Lines(TempFolder::read(options.csvFile));
    ASSERT_EQ(csv.size(), 4u);
    // The file opens with a UTF-8 byte order mark. Its literal stands apart because the F of
    // "Frequency" is a hex digit and would be read as part of the last escape.
    EXPECT_EQ(csv[0],
              "\xef\xbb\xbf"
              "Frequency (MHz),Level (V),EUT,Chan1 max (V),Chan1 min (V),Chan2 max (V),Chan2 min (V),"
              "Chan3 max (V),Chan3 min (V),Chan4 max (V),Chan4 min (V)");
    EXPECT_EQ(csv[1].rfind("10,10,0,", 0), 0u) << csv[1];
    EXPECT_EQ(csv[2].rfind("11,10,1,", 0), 0u) << csv[2];
    EXPECT_EQ(csv[3].rfind("12,10,0,", 0), 0u) << csv[3];

    // The text is compared whole, so key order and layout count too. The file list names the
    // results and the CSV but not the summary itself. Paths are inserted unescaped, which holds as
    // long as they contain no character that JSON escapes.
    EXPECT_EQ(TempFolder::read(options.jsonFile),
              "{\n"
              "  \"program\": \"tv82\",\n"
              "  \"version\": \"1.29 1st December 2014\",\n"
              "  \"setupFile\": \"" +
                  options.setupFile +
                  "\",\n"
                  "  \"preScanFile\": null,\n"
                  "  \"startTime\": \"2025-03-04T09:07:05\",\n"
                  "  \"endTime\": \"2025-03-04T09:07:05\",\n"
                  "  \"endReason\": {\"code\": 0, \"text\": \"The Run has Ended. \"},\n"
                  "  \"preScanEntries\": 3,\n"
                  "  \"points\": 3,\n"
                  "  \"eutFaults\": [\n"
                  "    {\"point\": 2, \"frequencyMHz\": 11}\n"
                  "  ],\n"
                  "  \"filesWritten\": [\"" +
                  options.resultsFile + "\", \"" + options.csvFile +
                  "\"],\n"
                  "  \"exitStatus\": 4\n"
                  "}\n");
}

TEST(RunnerExports, ASummaryIsWrittenAlsoWhenNothingCouldRun)
{
    // With no device in the profile the run ends before its first point, yet the summary must
    // still be written: a null end reason, zero points and empty lists.
    RunnerBench bench("device.0 = none\n");
    RunnerOptions options;
    options.setupFile = bench.Setup();
    options.csvFile = bench.Path("test.csv");
    options.jsonFile = bench.Path("test.json");

    ASSERT_EQ(bench.Run(options), exitstatus::NoInstrument);

    const std::string json = TempFolder::read(options.jsonFile);
    EXPECT_NE(json.find("\"endReason\": null,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"points\": 0,"), std::string::npos);
    EXPECT_NE(json.find("\"eutFaults\": [],"), std::string::npos);
    EXPECT_NE(json.find("\"filesWritten\": [],"), std::string::npos);
    // The line feed after the number shows that this is the last key, without a comma, and keeps 3
    // from matching a longer number.
    EXPECT_NE(json.find("\"exitStatus\": 3\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(options.csvFile));
}

TEST(RunnerExports, AStoppedPreScanEndsTheSummaryWithItsReason)
{
    RunnerBench bench;
    // The interrupt fires once the pre-scan has its first entry, before the test itself starts, so
    // the summary counts no points. The core pointer is null outside Run and has to be tested
    // first.
    bench.interrupted = [&bench] { return bench.core && bench.core->preScan.preScanCount >= 1; };
    RunnerOptions options;
    options.setupFile = bench.Setup();
    options.jsonFile = bench.Path("test.json");

    ASSERT_EQ(bench.Run(options), exitstatus::RunFailed);

    const std::string json = TempFolder::read(options.jsonFile);
    EXPECT_NE(json.find("\"endReason\": {\"code\": 1, \"text\": \"The Run has been Stopped by User. \"},"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"points\": 0,"), std::string::npos);
    EXPECT_NE(json.find("\"exitStatus\": 1\n"), std::string::npos);
}

// The CSV is read with the very line the README gives, a channel name outside ASCII included.
TEST(RunnerExports, PythonReadsTheCsvAsTheReadmeSaysAndFindsTheDocumentedKeys)
{
    // The probe runs an empty Python program, so a missing interpreter skips the test instead of
    // failing it.
    if (std::system("python3 -c '' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    RunnerBench bench(EutFailingProfile);
    RunnerOptions options;
    options.setupFile = bench.Setup();
    // Channel A named "Vidéo" in the setup file, in the program's 8-bit text.
    std::string setup = TempFolder::read(options.setupFile);
    // Searching with the line ends on both sides matches the whole line only. Those are 9
    // characters, two line ends and five letters, which is the count replaced below.
    const size_t name = setup.find("\r\nChan1\r\n");
    ASSERT_NE(name, std::string::npos);
    setup.replace(name, 9, "\r\nVid\xe9o\r\n");
    // "test.STP" is the default name Setup used, so this overwrites the very file
    // options.setupFile points to.
    bench.folder.write("test.STP", setup);
    options.csvFile = bench.Path("test.csv");
    options.jsonFile = bench.Path("test.json");
    ASSERT_EQ(bench.Run(options), exitstatus::EutFaulted);

    // The channel name goes in as UTF-8: the single byte E9 of the setup file must have become C3
    // A9 in the CSV. Quotes keep paths with spaces in one argument.
    const std::string command = std::string("python3 '") + TV82_SOURCE_DIR +
                                "/tests/core/cli/check_exports.py' '" + TV82_SOURCE_DIR + "/README.md' '" +
                                options.csvFile + "' '" + options.jsonFile + "' 'Vid\xc3\xa9o'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace
}  // namespace tv82::test
