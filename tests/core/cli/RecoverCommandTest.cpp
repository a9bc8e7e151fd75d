// "tv82 recover" on what the runner leaves behind: a run abandoned mid-way (the journal
// as it stood at that moment, its last line torn) recovered into a results file that
// holds every point recorded until then, and the command's outcomes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "RunnerBench.h"
#include "app/Core.h"
#include "app/CoreScopes.h"
#include "app/InstanceGuard.h"
#include "archive/PendingRuns.h"
#include "cli/ExitStatus.h"
#include "cli/RecoverCommand.h"
#include "core/run/RunBench.h"
#include "files/SetupFiles.h"
#include "storage/JournalFile.h"
#include "storage/RecoveryJournal.h"
#include "storage/ResultsFile.h"
#include "storage/TextFile.h"

namespace tv82::test {
namespace {

using cli::RecoverOptions;
namespace recoverstatus = cli::recoverstatus;

constexpr LocalDateTime RecoveredAt{2014, 3, 6, 8, 30, 15};

class RecoverCommand : public ::testing::Test {
protected:
    std::filesystem::path journal() const { return folder().path() / "data" / ResultsJournalName; }
    const TempFolder& folder() const { return bench.folder; }

    int Recover(const RecoverOptions& options = {}, const cli::ArchiveOpener& openArchive = {})
    {
        out.str("");
        err.str("");
        return cli::Recover(options, {bench.settingsFile, bench.folder.folder() + "Documents/"}, RecoveredAt,
                            (bench.folder.path() / "TV82_IC.lock").string(), out, err, openArchive);
    }

    // A run by the runner from 10 MHz in steps of 10 %, its results written nowhere, and
    // the runner killed as the run ended: its journals are left as they stood then (a
    // runner that ends removes them).
    void RunKilledAtItsEnd(const std::string& finishMHz)
    {
        SetupSpec spec;
        spec.finish = finishMHz;
        spec.dwell = "2";
        cli::RunnerOptions options;
        options.setupFile = bench.Setup(spec);
        std::string results;
        std::string preScan;
        const std::function<bool()> interrupted = bench.interrupted;
        bench.interrupted = [&] {
            bench.core->journal.WaitUntilWritten();
            for (auto [name, kept] : {std::pair{ResultsJournalName, &results}, {PreScanJournalName, &preScan}}) {
                std::string bytes = ReadFileBytes(folder().path() / "data" / name, journalfile::Kind).bytes;
                if (!bytes.empty()) *kept = std::move(bytes);
            }
            return interrupted && interrupted();
        };
        const int status = bench.Run(options);
        bench.interrupted = interrupted;
        ASSERT_TRUE(status == cli::exitstatus::Passed || status == cli::exitstatus::EutFaulted) << status << bench.err.str();
        EXPECT_FALSE(std::filesystem::exists(journal()));
        if (!results.empty()) folder().write("data/" + std::string(ResultsJournalName), results);
        if (!preScan.empty()) folder().write("data/" + std::string(PreScanJournalName), preScan);
    }

    RunnerBench bench;
    std::ostringstream out;
    std::ostringstream err;
};

// The process is "killed" while point 6 dwells: what the journal held then, with half
// of a line that was being written, is all the next start finds.
TEST_F(RecoverCommand, AnAbandonedRunIsRecoveredWithEveryPointRecordedBeforeIt)
{
    std::string atKill;
    ResultTable recorded;
    TestSetup setup;
    bench.interrupted = [&] {
        const Core& core = *bench.core;
        if (atKill.empty() && core.currentPoint == 6 && core.runs.State() == RunState::Dwelling) {
            core.journal.WaitUntilWritten();
            atKill = ReadFileBytes(journal(), journalfile::Kind).bytes;
            recorded = core.SweepResults;
            setup = core.setup;
        }
        return false;
    };
    RunKilledAtItsEnd("30");
    ASSERT_FALSE(atKill.empty());
    folder().write("data/" + std::string(ResultsJournalName), atKill + JournalPointLine(6, recorded[6]).substr(0, 30));

    const std::string file = bench.Path("recovered.RF");
    ASSERT_EQ(Recover({file, "", ""}), recoverstatus::Written) << err.str();
    // The pre-scan's values were not saved either: they go to the results folder.
    EXPECT_EQ(out.str().substr(0, out.str().find('\n') + 1),
              "results: the results of a test started 5 March 2014 09:07 (5 points; the program stopped before the "
              "test ended) written to " + file + "\n");
    EXPECT_FALSE(std::filesystem::exists(journal()));

    // Read back by the program as any results file: the setup of the run and its five points.
    RunBench reader;
    ASSERT_TRUE(ReadResultsFile(reader.core, file)) << reader.op.texts("warning").front();
    ASSERT_EQ(reader.core.currentPoint, 5);
    EXPECT_EQ(reader.core.setup.startfreq, setup.startfreq);
    EXPECT_EQ(reader.core.setup.endfreq, setup.endfreq);
    EXPECT_EQ(reader.core.setup.setpoint, setup.setpoint);
    EXPECT_EQ(reader.core.setup.stepsize, setup.stepsize);
    EXPECT_EQ(reader.core.setup.stddwelltime, setup.stddwelltime);
    for (int point = 1; point <= 5; ++point) {
        const ResultRecord& back = reader.core.SweepResults[point];
        EXPECT_EQ(back.eutFault, recorded[point].eutFault) << point;
        EXPECT_EQ(ResultRowText(back), ResultRowText(recorded[point])) << point;
        EXPECT_NEAR(back.frequencyMHz, recorded[point].frequencyMHz, 0.005) << point;
        EXPECT_GT(back.recordedLevelVolts, 0.0f) << point;
    }
    EXPECT_EQ(reader.core.SweepResults[6].frequencyMHz, 0.0f);
}

TEST_F(RecoverCommand, RunnerResultsWrittenRemoveTheJournalAndANewRunReplacesIt)
{
    RunKilledAtItsEnd("12");
    JournalRead first = ReadJournalFile(journal());
    ASSERT_TRUE(first.run) << first.problem;
    EXPECT_EQ(RecoveredCount(*first.run), 3);

    // The next run keeps the earlier one's records as files before it replaces the journals.
    RunKilledAtItsEnd("11");
    JournalRead second = ReadJournalFile(journal());
    ASSERT_TRUE(second.run) << second.problem;
    EXPECT_EQ(RecoveredCount(*second.run), 2);
    const std::filesystem::path setAside = folder().path() / "results" / "Recovered 2014-03-05 09-07-00.RF";
    ASSERT_TRUE(std::filesystem::exists(setAside)) << bench.err.str();
    EXPECT_TRUE(bench.ErrHas("warning: not saved by an earlier session, results: the results of a test started 5 "
                             "March 2014 09:07 (3 points; the program stopped before the test ended) written to " +
                             setAside.string()))
        << bench.err.str();
    RunBench reader;
    ASSERT_TRUE(ReadResultsFile(reader.core, setAside.string()));
    EXPECT_EQ(reader.core.currentPoint, 3);

    cli::RunnerOptions options;
    options.setupFile = bench.Setup();
    options.resultsFile = bench.Path("saved.RF");
    options.savePreScanFile = bench.Path("saved.PSC");
    ASSERT_EQ(bench.Run(options), 0) << bench.err.str();
    EXPECT_FALSE(std::filesystem::exists(journal()));
    EXPECT_EQ(Recover(), recoverstatus::NothingToRecover);
    EXPECT_EQ(out.str(), "Nothing to recover: the user data folder " + folder().folder() +
                             "data/ holds no unsaved results or pre-scan values.\n");
}

TEST_F(RecoverCommand, WritesNothingItCannotAndKeepsTheJournalThen)
{
    RunKilledAtItsEnd("12");
    const std::string journalBytes = TempFolder::read(journal());
    struct Case {
        const char* what;
        std::string output;
        int status;
        std::string errorPart;
    };
    const std::vector<Case> cases = {
        {"a folder that cannot be made", folder().write("plain", "").string() + "/x.RF", recoverstatus::BadInput,
         "Cannot write"},
        {"the journal itself", journal().string(), recoverstatus::BadInput, "the recovery journal itself"},
        {"the settings file", bench.settingsFile, recoverstatus::BadInput, "the settings file"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Recover({c.output, "", ""}), c.status) << c.what;
        EXPECT_NE(err.str().find(c.errorPart), std::string::npos) << c.what << ": " << err.str();
        EXPECT_EQ(TempFolder::read(journal()), journalBytes) << c.what;
    }

    // A copy that is running may still be writing its journal.
    {
        InstanceGuard running((folder().path() / "TV82_IC.lock").string());
        ASSERT_TRUE(running.acquire());
        EXPECT_EQ(Recover(), recoverstatus::ProgramRunning);
    }

    // No name given: the results folder, named by the time of the recovery.
    EXPECT_EQ(Recover(), recoverstatus::Written) << err.str();
    const std::filesystem::path named = folder().path() / "results" / "Recovered 2014-03-06 08-30-15.RF";
    EXPECT_TRUE(std::filesystem::exists(named));
    EXPECT_FALSE(std::filesystem::exists(journal()));
}

TEST_F(RecoverCommand, ADamagedJournalIsLeftAsItIsUntilDiscardSetsItAside)
{
    folder().write("data/" + std::string(ResultsJournalName), "not a journal\n");
    const std::string damaged = "the recovery journal \"" + journal().string() +
                                "\" cannot be read: it is not a recovery journal this program can read";
    EXPECT_EQ(Recover(), recoverstatus::BadInput);
    EXPECT_EQ(err.str(),
              "tv82 recover: " + damaged + "; it is left as it is (tv82 recover --discard sets it aside)\n");
    EXPECT_TRUE(std::filesystem::exists(journal()));

    // Nor does a runner replace it: it would be lost.
    cli::RunnerOptions options;
    options.setupFile = bench.Setup();
    EXPECT_EQ(bench.Run(options), cli::exitstatus::BadInput);
    EXPECT_TRUE(
        bench.ErrHas("tv82 run: " + damaged + "; it is left as it is (tv82 recover --discard sets it aside)"))
        << bench.err.str();
    EXPECT_TRUE(bench.ErrHas("tv82 run: this run would replace that journal: run tv82 recover first")) << bench.err.str();
    EXPECT_EQ(TempFolder::read(journal()), "not a journal\n");
    EXPECT_FALSE(bench.adapter.model().outputOn());

    RecoverOptions discard;
    discard.discard = true;
    EXPECT_EQ(Recover(discard), recoverstatus::Written) << err.str();
    const std::filesystem::path aside =
        folder().path() / "data" / "Unsaved Results (damaged 2014-03-06 08-30-15).journal";
    EXPECT_EQ(out.str(), "set aside: " + damaged + "; it is now \"" + aside.string() + "\"\n");
    EXPECT_EQ(TempFolder::read(aside), "not a journal\n");
    EXPECT_FALSE(std::filesystem::exists(journal()));

    // A second one the same second takes the next name; the first stays as it is.
    folder().write("data/" + std::string(ResultsJournalName), "damaged again\n");
    EXPECT_EQ(Recover(discard), recoverstatus::Written) << err.str();
    EXPECT_EQ(TempFolder::read(folder().path() / "data" /
                               "Unsaved Results (damaged 2014-03-06 08-30-15) (2).journal"),
              "damaged again\n");
    EXPECT_EQ(TempFolder::read(aside), "not a journal\n");

    // The way is clear again.
    bench.err.str("");
    EXPECT_EQ(bench.Run(options), cli::exitstatus::Passed) << bench.err.str();
}

// What is recovered joins the archive, marked recovered; an archive out of reach keeps
// it waiting, with the files byte for byte, for "tv82 archive sync".
TEST_F(RecoverCommand, RecoveredRunsJoinTheArchiveOrWaitForIt)
{
    RunKilledAtItsEnd("12");
    const std::string file = bench.Path("recovered.RF");
    const cli::ArchiveOpener unreachable = [](const archive::ArchiveConnection&) -> std::unique_ptr<archive::ArchiveStore> {
        throw archive::ArchiveError("the archive (test) cannot be reached");
    };
    ASSERT_EQ(Recover({file, "", ""}, unreachable), recoverstatus::Written) << err.str();
    EXPECT_NE(err.str().find("The run was not archived (the archive (test) cannot be reached)"), std::string::npos)
        << err.str();
    const std::vector<std::filesystem::path> waiting = archive::PendingFiles(folder().path() / "data" / archive::PendingFolderName);
    std::vector<std::string> kinds;
    for (const std::filesystem::path& path : waiting) {
        const archive::ArchivedRun run = archive::PendingRun(TempFolder::read(path.string()));
        EXPECT_EQ(run.kind, archive::runkind::Recovered);
        ASSERT_EQ(run.files.size(), 1u);
        EXPECT_EQ(run.files[0].bytes, TempFolder::read(run.files[0].name));
        kinds.push_back(run.files[0].role);
    }
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<std::string>{"pre-scan", "results"}));
}

TEST(RecoverArguments, BadArgumentsAreRefusedBeforeAnythingIsRead)
{
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--output"},
                                               {"--output", ""},
                                               {"--output", "a.RF", "--output", "b.RF"},
                                               {"--what"},
                                               {"--discard", "x"}})
        EXPECT_EQ(cli::RecoverCommand(arguments), recoverstatus::BadInput) << arguments.front();
}

}  // namespace
}  // namespace tv82::test
