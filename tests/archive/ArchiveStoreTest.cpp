// The results archive on its two stores: SQLite always, PostgreSQL when a server is
// given (with-postgres.sh starts a throwaway one for the suite's Postgres run).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>

#include "archive/ArchiveConnection.h"
#include "archive/ArchiveExport.h"
#include "archive/ArchiveSync.h"
#include "archive/ArchiveVerify.h"
#include "archive/ChainHeads.h"
#include "archive/ImportResults.h"
#include "archive/PendingRuns.h"
#include "archive/RunContent.h"
#include "archive/Sha256.h"
#include "archive/sql/SqlArchiveStore.h"
#include "support/TempFolder.h"

namespace tv82::archive {
namespace {

using test::TempFolder;

ArchivedFile FileOf(const std::string& role, const std::string& name, const std::string& bytes)
{
    return ArchivedFile{role, name, Sha256Hex(bytes), bytes, bytes.size()};
}

ArchivedRun SampleRun(const std::string& station, const std::string& title, const std::string& started, bool fault)
{
    ArchivedRun run;
    run.station = station;
    run.operatorName = "ann";
    run.programVersion = "1.29";
    run.instrumentModel = "TALV-8-2";
    run.instrumentSerial = "A1234";
    run.started = started;
    run.ended = started;
    run.endReason = 0;
    run.endReasonText = "The Run has Ended. ";
    run.title = title;
    run.procedureName = "IEC 61000-4-6 level 2";
    run.notes = {"first note", ""};
    run.mode = "Conventional Standard";
    run.levels = "10.00 V";
    run.setupBlock = {"1", "10"};
    run.preScan = {"1.00000000000000E+0001,941"};
    run.rows = {{"   10.00, 10.00,   0,", ""}, {"   11.00, 10.00,   " + std::string(fault ? "1" : "0") + ",", fault ? "B" : ""}};
    // Bytes a text field could not hold: NUL, CR LF, high bytes.
    run.files = {FileOf(filerole::Results, "/lab/results/" + title + ".RF", std::string("RF\r\n\0\xFF", 6) + title),
                 FileOf(filerole::PreScan, "/lab/results/" + title + ".PSC", "PSC " + title)};
    return run;
}

// ---- the content and its hash -------------------------------------------------------------

TEST(ArchiveContent, EveryFieldSurvivesTheRoundTripAndChangesTheHash)
{
    ArchivedRun run = SampleRun("bench-1", "line\nbreak | bar \\ back\rslash", "2026-03-01 09:00:00", true);
    run.sequence = 7;
    run.previousHash = std::string(64, 'a');
    ArchivedRun back = ParseContent(CanonicalContent(run));
    EXPECT_EQ(CanonicalContent(back), CanonicalContent(run));
    EXPECT_EQ(back.title, run.title);
    EXPECT_EQ(back.rows, run.rows);
    EXPECT_EQ(back.files.at(0).name, run.files.at(0).name);
    EXPECT_EQ(back.files.at(0).sha256, run.files.at(0).sha256);
    EXPECT_EQ(back.endReason, run.endReason);
    // No value adds a line of its own.
    EXPECT_EQ(CanonicalContent(run).find("\nbreak"), std::string::npos);

    const std::string hash = ContentHash(run);
    ArchivedRun changed = run;
    changed.rows[1].faultedChannels = "C";
    EXPECT_NE(ContentHash(changed), hash);
    changed = run;
    changed.previousHash = std::string(64, 'b');
    EXPECT_NE(ContentHash(changed), hash);
    EXPECT_THROW(ParseContent("TV82 ARCHIVED RUN 1\nmystery: 1\n"), std::runtime_error);
    EXPECT_THROW(ParseContent("something else\n"), std::runtime_error);
}

TEST(ArchiveContent, APendingRunKeepsItsFilesByteForByteAndRefusesOnesThatChanged)
{
    const ArchivedRun run = SampleRun("bench-1", "t", "2026-03-01 09:00:00", false);
    const std::string bytes = PendingBytes(run);
    ArchivedRun back = PendingRun(bytes);
    ASSERT_EQ(back.files.size(), 2u);
    EXPECT_EQ(back.files[0].bytes, run.files[0].bytes);
    std::string tampered = bytes;
    tampered[tampered.size() - 1] ^= 1;
    EXPECT_THROW(PendingRun(tampered), std::runtime_error);
    EXPECT_THROW(PendingRun(bytes.substr(0, bytes.size() - 3)), std::runtime_error);
}

TEST(ArchiveConnectionSetting, NamesAnArchiveAndNeverTakesAPassword)
{
    ArchiveConnection c = ParseArchiveConnection("", "/home/ann/data/");
    EXPECT_EQ(c.kind, ArchiveConnection::Kind::Sqlite);
    EXPECT_EQ(c.sqliteFile, "/home/ann/data/Results Archive.db");
    EXPECT_EQ(ParseArchiveConnection("sqlite:/srv/a.db", "").sqliteFile, "/srv/a.db");
    EXPECT_EQ(ParseArchiveConnection("/srv/b.db", "").sqliteFile, "/srv/b.db");

    c = ParseArchiveConnection("postgresql://station1@archive.lab:5433/emc?sslmode=require", "");
    EXPECT_EQ(c.kind, ArchiveConnection::Kind::Postgres);
    EXPECT_EQ(c.user, "station1");
    EXPECT_EQ(c.host, "archive.lab");
    EXPECT_EQ(c.port, 5433);
    EXPECT_EQ(c.database, "emc");
    ASSERT_EQ(c.options.size(), 1u);
    EXPECT_EQ(c.options[0], std::make_pair(std::string("sslmode"), std::string("require")));
    EXPECT_EQ(ParseArchiveConnection("postgres://%2Fvar%2Frun%2Fpostgresql/emc", "").host, "/var/run/postgresql");
    EXPECT_EQ(ParseArchiveConnection("lab-archive", "").service, "lab-archive");

    for (const char* refused : {"postgresql://station1:secret@archive.lab/emc", "postgresql://archive.lab/emc?password=x",
                                "postgresql://archive.lab:99999/emc", "host=x password=y"})
        EXPECT_THROW(ParseArchiveConnection(refused, ""), ArchiveError) << refused;
}

// ---- the stores ----------------------------------------------------------------------------

enum class Backend { Sqlite, Postgres };

class ArchiveStoreTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        if (GetParam() == Backend::Postgres) {
            const char* url = std::getenv("TV82_TEST_POSTGRES");
            if (url == nullptr || *url == '\0') GTEST_SKIP() << "no PostgreSQL server (tests/archive/with-postgres.sh)";
            connection = ParseArchiveConnection(url, "");
            Raw([](QSqlQuery& q) {
                for (const char* table : {"tv82_run_files", "tv82_runs", "tv82_archive_schema"})
                    q.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(table)));
            });
        } else {
            connection = ParseArchiveConnection("sqlite:" + folder.folder() + "archive.db", "");
        }
    }

    std::unique_ptr<ArchiveStore> Open() { return OpenSqlArchive(connection); }

    // SQL straight at the database, as someone with the database's tools would.
    void Raw(const std::function<void(QSqlQuery&)>& work)
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(
                connection.kind == ArchiveConnection::Kind::Postgres ? "QPSQL" : "QSQLITE", "raw");
            if (connection.kind == ArchiveConnection::Kind::Postgres) {
                db.setHostName(QString::fromStdString(connection.host));
                db.setPort(connection.port);
                db.setDatabaseName(QString::fromStdString(connection.database));
                db.setUserName(QString::fromStdString(connection.user));
            } else {
                db.setDatabaseName(QString::fromStdString(connection.sqliteFile));
            }
            ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
            QSqlQuery query(db);
            work(query);
        }
        QSqlDatabase::removeDatabase("raw");
    }
    void Exec(const char* sql)
    {
        Raw([sql](QSqlQuery& q) { ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql << q.lastError().text().toStdString(); });
    }

    TempFolder folder;
    ArchiveConnection connection;
};

TEST_P(ArchiveStoreTest, ChainsEachStationsRunsAndFindsThemByEveryFilter)
{
    auto store = Open();
    ArchivedRun a1 = SampleRun("bench-1", "Radio A", "2026-02-27 10:00:00", false);
    ArchivedRun b1 = SampleRun("bench-2", "Pump B", "2026-03-02 11:00:00", true);
    ArchivedRun a2 = SampleRun("bench-1", "radio c", "2026-03-05 12:00:00", true);
    a2.operatorName = "bob";
    for (ArchivedRun* run : {&a1, &b1, &a2}) store->Append(*run);
    EXPECT_EQ(a1.sequence, 1);
    EXPECT_EQ(a1.previousHash, "");
    EXPECT_EQ(b1.sequence, 1);
    EXPECT_EQ(a2.sequence, 2);
    EXPECT_EQ(a2.previousHash, a1.contentHash);

    auto ids = [&](const std::function<void(ArchiveFilter&)>& ask) {
        ArchiveFilter filter;
        ask(filter);
        std::vector<int64_t> found;
        for (const ArchiveListing& l : store->List(filter)) found.push_back(l.id);
        return found;
    };
    EXPECT_EQ(ids([](ArchiveFilter&) {}), (std::vector<int64_t>{a2.id, b1.id, a1.id}));  // newest first
    EXPECT_EQ(ids([](ArchiveFilter& f) { f.since = "2026-03-01"; }), (std::vector<int64_t>{a2.id, b1.id}));
    EXPECT_EQ(ids([](ArchiveFilter& f) { f.until = "2026-03-02"; }), (std::vector<int64_t>{b1.id, a1.id}));  // the whole day
    EXPECT_EQ(ids([](ArchiveFilter& f) { f.text = "RADIO"; }), (std::vector<int64_t>{a2.id, a1.id}));
    EXPECT_EQ(ids([](ArchiveFilter& f) { f.text = "61000-4-6"; }).size(), 3u);  // the procedure name
    EXPECT_EQ(ids([](ArchiveFilter& f) { f.text = "%"; }).size(), 0u);           // a wildcard is a character
    EXPECT_EQ(ids([](ArchiveFilter& f) { f.eutFault = true; }), (std::vector<int64_t>{a2.id, b1.id}));
    EXPECT_EQ(ids([](ArchiveFilter& f) { f.eutFault = false; }), (std::vector<int64_t>{a1.id}));
    EXPECT_EQ(ids([](ArchiveFilter& f) { f.station = "bench-2"; }), (std::vector<int64_t>{b1.id}));
    EXPECT_EQ(ids([](ArchiveFilter& f) { f.operatorName = "bob"; }), (std::vector<int64_t>{a2.id}));
    EXPECT_EQ(ids([](ArchiveFilter& f) { f.limit = 1; }), (std::vector<int64_t>{a2.id}));

    ArchiveFilter second;
    second.station = "bench-2";
    const ArchiveListing listing = store->List(second).at(0);
    EXPECT_EQ(listing, ListingOf(b1));

    std::optional<ArchivedRun> loaded = store->Load(b1.id);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(CanonicalContent(*loaded), CanonicalContent(b1));
    EXPECT_EQ(loaded->files.at(0).bytes, b1.files.at(0).bytes);
    EXPECT_FALSE(store->Load(9999));
    EXPECT_EQ(store->RunsHoldingFile(b1.files[0].sha256), (std::vector<int64_t>{b1.id}));
    EXPECT_EQ(store->RunsHoldingFileNamed("Pump B.RF"), (std::vector<int64_t>{b1.id}));

    EXPECT_TRUE(VerifyRuns(store->AllRuns()).ok());
}

TEST_P(ArchiveStoreTest, VerifyNamesARunWhoseRowOrFileWasChangedAndARunThatWasRemoved)
{
    {
        auto store = Open();
        for (int i = 1; i <= 4; ++i) {
            ArchivedRun run = SampleRun("bench-1", "run " + std::to_string(i), "2026-03-0" + std::to_string(i) + " 09:00:00", false);
            store->Append(run);
        }
    }
    Exec("UPDATE tv82_runs SET title = 'better' WHERE sequence = 1");
    Exec("UPDATE tv82_run_files SET bytes = bytes || bytes WHERE run_id = 2 AND role = 'results'");
    Exec("DELETE FROM tv82_run_files WHERE run_id = 3");
    Exec("DELETE FROM tv82_runs WHERE sequence = 3");
    auto store = Open();
    const VerifyReport report = VerifyRuns(store->AllRuns());
    ASSERT_EQ(report.problems.size(), 3u) << ::testing::PrintToString(report.problems);
    EXPECT_NE(report.problems[0].find("run 1 (station bench-1, number 1) was altered: its title"), std::string::npos);
    EXPECT_NE(report.problems[1].find("run 2 (station bench-1, number 2): its results file"), std::string::npos);
    EXPECT_NE(report.problems[1].find("was altered"), std::string::npos);
    EXPECT_NE(report.problems[2].find("station bench-1: run number 3 was removed"), std::string::npos);
}

TEST_P(ArchiveStoreTest, ARewrittenRunWithAFreshHashIsCaughtByTheRunAfterIt)
{
    {
        auto store = Open();
        for (int i = 1; i <= 2; ++i) {
            ArchivedRun run = SampleRun("bench-1", "run " + std::to_string(i), "2026-03-0" + std::to_string(i) + " 09:00:00", false);
            store->Append(run);
        }
    }
    auto store = Open();
    std::vector<StoredRun> runs = store->AllRuns();
    ArchivedRun forged = ParseContent(runs[0].content);
    forged.rows[0].text = "   10.00, 20.00,   0,";
    const std::string content = CanonicalContent(forged);
    Raw([&](QSqlQuery& q) {
        q.prepare("UPDATE tv82_runs SET content = ?, content_hash = ? WHERE sequence = 1");
        q.addBindValue(QString::fromStdString(content));
        q.addBindValue(QString::fromStdString(Sha256Hex(content)));
        ASSERT_TRUE(q.exec());
    });
    const VerifyReport report = VerifyRuns(store->AllRuns());
    ASSERT_EQ(report.problems.size(), 1u) << ::testing::PrintToString(report.problems);
    EXPECT_NE(report.problems[0].find("number 2): the run before it is not the one it was chained to"),
              std::string::npos);
}

TEST_P(ArchiveStoreTest, TheSameRunSentTwiceIsKeptOnce)
{
    auto store = Open();
    ArchivedRun run = SampleRun("bench-1", "once", "2026-03-01 09:00:00", false);
    ArchivedRun again = run;
    const int64_t id = store->Append(run);
    EXPECT_EQ(store->Append(again), id);
    EXPECT_EQ(store->List({}).size(), 1u);
}

TEST_P(ArchiveStoreTest, WritersOnOneStationAtOnceEachGetANumberAndTheChainHolds)
{
    Open();  // the tables exist before the writers race
    std::vector<std::thread> writers;
    std::atomic<int> failures{0};
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([&, w] {
            try {
                auto store = Open();
                for (int i = 0; i < 5; ++i) {
                    ArchivedRun run = SampleRun("bench-1", "w" + std::to_string(w) + "-" + std::to_string(i),
                                                "2026-03-01 09:00:00", false);
                    store->Append(run);
                }
            } catch (const ArchiveError& error) {
                ADD_FAILURE() << error.what();
                ++failures;
            }
        });
    for (std::thread& writer : writers) writer.join();
    auto store = Open();
    const VerifyReport report = VerifyRuns(store->AllRuns());
    EXPECT_EQ(report.runs, 20);
    EXPECT_TRUE(report.ok()) << ::testing::PrintToString(report.problems);
}

TEST_P(ArchiveStoreTest, AnArchiveOfANewerProgramIsRefusedAndLeftAsItIs)
{
    Open();
    Exec("INSERT INTO tv82_archive_schema (version) VALUES (99)");
    try {
        Open();
        FAIL() << "opened";
    } catch (const ArchiveError& error) {
        EXPECT_NE(std::string(error.what()).find("was made by a newer version of this program: its schema is version 99"),
                  std::string::npos)
            << error.what();
    }
    int rows = 0;
    Raw([&](QSqlQuery& q) {
        q.exec("SELECT COUNT(*) FROM tv82_archive_schema");
        q.next();
        rows = q.value(0).toInt();
    });
    EXPECT_EQ(rows, 2);
}

TEST_P(ArchiveStoreTest, ARunTheArchiveCannotTakeWaitsAndIsArchivedBySync)
{
    const std::filesystem::path pending = folder.path() / "Unarchived Runs";
    const ArchivedRun run = SampleRun("bench-1", "late", "2026-03-01 09:00:00", true);
    ArchiveOutcome outcome = ArchiveFinishedRun(
        run, pending, []() -> std::unique_ptr<ArchiveStore> { throw ArchiveError("the archive (x) cannot be reached"); },
        LocalDateTime{2026, 3, 1, 9, 0, 0});
    EXPECT_TRUE(outcome.archived.empty());
    EXPECT_EQ(outcome.warning, "The run was not archived (the archive (x) cannot be reached). Its files are kept and "
                               "it waits in " + pending.string() +
                                   ": it is archived at the next start, or by \"tv82 archive sync\".");
    ASSERT_EQ(PendingFiles(pending).size(), 1u);

    // The next run finds the archive again: both are archived, the waiting one first.
    const ArchivedRun next = SampleRun("bench-1", "next", "2026-03-01 10:00:00", false);
    outcome = ArchiveFinishedRun(next, pending, [this] { return Open(); }, LocalDateTime{2026, 3, 1, 10, 0, 0});
    EXPECT_EQ(outcome.warning, "");
    ASSERT_EQ(outcome.archived.size(), 2u);
    EXPECT_TRUE(PendingFiles(pending).empty());
    auto store = Open();
    EXPECT_EQ(store->Load(outcome.archived[0])->title, "late");
    EXPECT_EQ(store->Load(outcome.archived[0])->files[0].bytes, run.files[0].bytes);
}

TEST_P(ArchiveStoreTest, TheNewestRunsOfThisStationRemovedAreNamedByWhatItLastAdded)
{
    const std::filesystem::path pending = folder.path() / "Unarchived Runs";
    for (int i = 1; i <= 3; ++i)
        ArchiveFinishedRun(SampleRun("bench-1", "run " + std::to_string(i), "2026-03-01 09:00:00", false), pending,
                           [this] { return Open(); }, LocalDateTime{2026, 3, 1, 9, 0, i});
    auto store = Open();
    const std::vector<ChainHead> heads = ReadChainHeads(ChainHeadsFile(pending));
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(heads[0].sequence, 3);
    EXPECT_TRUE(VerifyRuns(store->AllRuns(), heads, store->Describe()).ok());
    Exec("DELETE FROM tv82_run_files WHERE run_id IN (SELECT id FROM tv82_runs WHERE sequence >= 2)");
    Exec("DELETE FROM tv82_runs WHERE sequence >= 2");
    const VerifyReport report = VerifyRuns(store->AllRuns(), heads, store->Describe());
    EXPECT_EQ(report.problems,
              std::vector<std::string>{"station bench-1: run number 3, the newest this station added, was removed "
                                       "(and any after it)"});
}

TEST_P(ArchiveStoreTest, AnArchiveOfTheFirstSchemaIsBroughtForwardAndKeepsItsRuns)
{
    ArchivedRun run = SampleRun("bench-1", "kept", "2026-03-01 09:00:00", true);
    Open()->Append(run);
    // What the first version of the schema was: no listing index.
    if (GetParam() == Backend::Sqlite) Exec("DROP INDEX tv82_runs_listing");
    Exec("DELETE FROM tv82_archive_schema WHERE version > 1");

    auto store = Open();
    EXPECT_EQ(static_cast<SqlArchiveStore&>(*store).StoredSchemaVersion(), SchemaVersion);
    const std::vector<ArchiveListing> listed = store->List({});
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0], ListingOf(run));
    EXPECT_TRUE(VerifyRuns(store->AllRuns()).ok());
    // A second opening finds nothing more to do.
    EXPECT_EQ(static_cast<SqlArchiveStore&>(*Open()).StoredSchemaVersion(), SchemaVersion);
}

TEST_P(ArchiveStoreTest, ManyRunsInOneTransactionAreChainedAsOneByOne)
{
    std::vector<ArchivedRun> runs;
    for (int i = 0; i < 4; ++i)
        runs.push_back(SampleRun(i % 2 ? "bench-1" : "bench-2", "run " + std::to_string(i), "2026-03-01 09:00:0" +
                                     std::to_string(i), i == 3));
    auto opened = Open();
    auto& store = static_cast<SqlArchiveStore&>(*opened);
    store.AppendAll(runs);
    EXPECT_EQ(runs[3].sequence, 2);
    EXPECT_EQ(runs[3].previousHash, runs[1].contentHash);
    // The same runs again: each is known, nothing is added twice.
    store.AppendAll(runs);
    EXPECT_EQ(store.List({}).size(), 4u);
    EXPECT_TRUE(VerifyRuns(store.AllRuns()).ok());
}

// Runs only on a PostgreSQL server the suite starts and may stop.
class ArchiveServerTest : public ArchiveStoreTest {};

TEST_P(ArchiveServerTest, AServerThatGoesAwayDuringOrBetweenWritesLosesNothingAndSaysSo)
{
    const char* server = std::getenv("TV82_TEST_POSTGRES_SERVER");
    if (server == nullptr || *server == '\0') GTEST_SKIP() << "no server to stop (tests/archive/with-postgres.sh)";
    const auto control = [server](const char* what) {
        return std::system(("bash '" + std::string(server) + "' " + what).c_str());
    };
    const std::filesystem::path pending = folder.path() / "Unarchived Runs";
    const auto at = [](int second) { return LocalDateTime{2026, 3, 1, 9, 0, second}; };
    EXPECT_EQ(ArchiveFinishedRun(SampleRun("bench-1", "before", "2026-03-01 09:00:00", false), pending,
                                 [this] { return Open(); }, at(1))
                  .warning,
              "");

    // Connected when the run ends, the server gone by the time the run is written.
    std::unique_ptr<ArchiveStore> connected = Open();
    ASSERT_EQ(control("stop"), 0);
    const ArchiveOutcome during = ArchiveFinishedRun(SampleRun("bench-1", "during", "2026-03-01 09:10:00", true),
                                                     pending, [&] { return std::move(connected); }, at(2));
    EXPECT_TRUE(during.archived.empty());
    EXPECT_EQ(during.warning.rfind("The run was not archived (the archive (PostgreSQL ", 0), 0u) << during.warning;
    EXPECT_NE(during.warning.find("cannot take the run: "), std::string::npos) << during.warning;
    EXPECT_NE(during.warning.find("it waits in " + pending.string()), std::string::npos) << during.warning;

    // Not there when the next run ends.
    const ArchiveOutcome between = ArchiveFinishedRun(SampleRun("bench-1", "after", "2026-03-01 09:20:00", false),
                                                      pending, [this] { return Open(); }, at(3));
    EXPECT_TRUE(between.archived.empty());
    EXPECT_NE(between.warning.find("cannot be reached: "), std::string::npos) << between.warning;
    EXPECT_EQ(PendingFiles(pending).size(), 2u);

    ASSERT_EQ(control("start"), 0);
    auto store = Open();
    const SyncResult sync = SyncPending(pending, *store);
    EXPECT_TRUE(sync.problems.empty()) << sync.problems.front();
    EXPECT_EQ(sync.archived.size(), 2u);
    EXPECT_TRUE(PendingFiles(pending).empty());
    std::vector<std::string> titles;
    for (const ArchiveListing& listing : store->List({})) titles.push_back(listing.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"after", "during", "before"}));
    EXPECT_TRUE(VerifyRuns(store->AllRuns(), ReadChainHeads(ChainHeadsFile(pending)), store->Describe()).ok());
}

INSTANTIATE_TEST_SUITE_P(PostgresOnly, ArchiveServerTest, ::testing::Values(Backend::Postgres),
                         [](const auto&) { return "Postgres"; });

INSTANTIATE_TEST_SUITE_P(Stores, ArchiveStoreTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return info.param == Backend::Sqlite ? "Sqlite" : "Postgres"; });

TEST(ArchiveStoreReach, AServerThatIsNotThereIsAClearErrorAndNothingIsLost)
{
    TempFolder folder;
    const ArchiveConnection nowhere =
        ParseArchiveConnection("postgresql://tv82@%2Fnonexistent-tv82-socket:5999/none", "");
    try {
        OpenSqlArchive(nowhere);
        FAIL() << "opened";
    } catch (const ArchiveError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("the archive (PostgreSQL tv82@/nonexistent-tv82-socket:5999/none) "
                                                  "cannot be reached: ",
                                                  0),
                  0u)
            << error.what();
    }
}

// Another process holds the SQLite file: writing (a reserved lock, readers still read) or
// committing (an exclusive lock, nothing reads). The run waits, the warning says why, and
// the next sync archives it.
TEST(ArchiveStoreLock, ARunMeetingADatabaseLockedByAnotherProcessWaitsForTheNextSync)
{
    TempFolder folder;
    ArchiveConnection connection = ParseArchiveConnection("sqlite:" + folder.folder() + "archive.db", "");
    connection.sqliteBusyTimeoutMs = 100;
    const auto open = [&] { return OpenSqlArchive(connection); };
    open();
    const std::filesystem::path pending = folder.path() / "Unarchived Runs";
    int second = 0;
    for (const char* lock : {"IMMEDIATE", "EXCLUSIVE"}) {
        SCOPED_TRACE(lock);
        QProcess holder;
        holder.start("python3", {"-c",
                                 QStringLiteral("import sqlite3, sys\n"
                                                "db = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                                "db.execute('BEGIN %1')\n"
                                                "print('locked', flush=True)\n"
                                                "sys.stdin.read()\n")
                                     .arg(QLatin1String(lock)),
                                 QString::fromStdString(connection.sqliteFile)});
        while (!holder.canReadLine() && holder.waitForReadyRead(30000)) {
        }
        ASSERT_TRUE(holder.canReadLine()) << holder.readAllStandardError().toStdString();
        ASSERT_EQ(holder.readLine().toStdString(), "locked\n");
        const ArchiveOutcome outcome = ArchiveFinishedRun(
            SampleRun("bench-1", std::string("run during ") + lock, "2026-03-01 09:00:00", false), pending, open,
            LocalDateTime{2026, 3, 1, 9, 0, ++second});
        holder.closeWriteChannel();
        ASSERT_TRUE(holder.waitForFinished(30000));
        EXPECT_TRUE(outcome.archived.empty());
        EXPECT_EQ(outcome.warning.rfind("The run was not archived (the archive (SQLite " + connection.sqliteFile + ") ", 0),
                  0u)
            << outcome.warning;
        EXPECT_NE(outcome.warning.find("database is locked"), std::string::npos) << outcome.warning;
        EXPECT_NE(outcome.warning.find("it waits in " + pending.string()), std::string::npos) << outcome.warning;
    }
    EXPECT_EQ(PendingFiles(pending).size(), 2u);

    auto store = open();
    const SyncResult sync = SyncPending(pending, *store);
    EXPECT_EQ(sync.archived.size(), 2u);
    EXPECT_TRUE(PendingFiles(pending).empty());
    EXPECT_EQ(store->List({}).size(), 2u);
    EXPECT_TRUE(VerifyRuns(store->AllRuns()).ok());
}

}  // namespace
}  // namespace tv82::archive

int main(int argc, char** argv)
{
    // Qt SQL finds its drivers through the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
