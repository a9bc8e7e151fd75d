/*
 * Keeps archived runs in SQLite or PostgreSQL through Qt SQL, each store on a named connection of
 * its own. The constructor opens the database and brings its schema up to date, and the other
 * methods count on that. Append and AppendAll put AppendInTransaction between BeginWrite and
 * EndWrite; it gives a run its number and the hash of the station's previous run, then stores
 * content, listing columns and files together. List reads the listing columns alone, while Load
 * and AllRuns also read contents and file bytes. Database errors are turned into ArchiveError by
 * Fail.
 */
#include "archive/sql/SqlArchiveStore.h"

#include <QAtomicInteger>
#include <QByteArray>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <cctype>
#include <filesystem>
#include <map>
#include <initializer_list>

#include "archive/RunContent.h"
#include "archive/Sha256.h"

namespace tv82::archive {

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string S(const QVariant& value)
{
    return value.toString().toStdString();
}

QString NextConnectionName()
{
    // Qt keeps connections in one table for the process, and adding a name already in use replaces
    // the older connection. The counter keeps the stores apart; relaxed order will do, since only
    // distinct numbers matter.
    static QAtomicInteger<int> counter;
    return QStringLiteral("tv82-archive-%1").arg(counter.fetchAndAddRelaxed(1));
}

// The hash a run has before it is chained: the same run sent twice (a sync cut off
// after the store took it) is known by it.
std::string OriginHash(const ArchivedRun& run)
{
    // Sequence and previous hash are the content fields that appending sets. With both reset on a
    // copy, a run gives the same hash before and after it was chained.
    ArchivedRun unchained = run;
    unchained.sequence = 0;
    unchained.previousHash.clear();
    return ContentHash(unchained);
}

// "2014-03-06" stands for the whole day.
std::string UntilBound(const std::string& until)
{
    // Ten characters are a bare date. Compared as text, "2014-03-06 09:05:00" sorts after
    // "2014-03-06", so without the added time the day's own runs would drop out.
    return until.size() == 10 ? until + " 23:59:59" : until;
}

// Makes a pattern that finds the text anywhere in a column. LIKE's own signs get a backslash,
// which List declares as the escape character, and letters are lowered to meet LOWER() in the
// query: "50%_A" becomes %50\%\_a%.
std::string LikePattern(const std::string& text)
{
    std::string pattern = "%";
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return pattern + "%";
}

// ListingFrom reads these columns by position, and AllRuns counts on from their end. A change here
// must be carried into both, and into the SQLite listing index if List is to go on reading the
// index alone.
constexpr const char* ListingColumns =
    "id, station, sequence, kind, started, ended, title, procedure_name, mode, levels, points, eut_fault, "
    "end_reason, operator";

// The query must stand on a row, and its select list must begin with ListingColumns.
ArchiveListing ListingFrom(const QSqlQuery& query)
{
    ArchiveListing listing;
    listing.id = query.value(0).toLongLong();
    listing.station = S(query.value(1));
    listing.sequence = query.value(2).toLongLong();
    listing.kind = S(query.value(3));
    listing.started = S(query.value(4));
    listing.ended = S(query.value(5));
    listing.title = S(query.value(6));
    listing.procedureName = S(query.value(7));
    listing.mode = S(query.value(8));
    listing.levels = S(query.value(9));
    listing.points = query.value(10).toInt();
    listing.eutFault = query.value(11).toInt() != 0;
    listing.endReasonText = S(query.value(12));
    listing.operatorName = S(query.value(13));
    return listing;
}

// The listing's own index (version 2). SQLite keeps a run's content in its row, so a list
// read from the table would page through every run's content: the list reads this index
// alone, which holds every column it shows, in its order (a date filter is a range of it,
// the other filters are checked on its entries). PostgreSQL keeps long content out of the
// row by itself and lists from the index on the start time.
QStringList ListingIndexStatements(bool postgres)
{
    // Nothing to create for PostgreSQL, yet CreateSchema and MigrateFrom still record the version,
    // so both kinds of database count alike.
    if (postgres) return {};
    return {QStringLiteral("CREATE INDEX tv82_runs_listing ON tv82_runs (started, id, station, sequence, kind, ended, "
                           "title, procedure_name, mode, levels, points, eut_fault, end_reason, operator)")};
}

}  // namespace

SqlArchiveStore::SqlArchiveStore(const ArchiveConnection& connection) : name_(NextConnectionName())
{
    try {
        Open(connection);
        PrepareSchema();
    } catch (...) {
        // When a constructor throws, the destructor does not run, so the connection has to be
        // taken out here. The `false` keeps Qt from opening it again, and the handle is a
        // temporary that is gone before removeDatabase, which wants no handle left in use.
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
        throw;
    }
}

SqlArchiveStore::~SqlArchiveStore()
{
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
}

// Does not return: callers rely on the throw and go on without a check. The message needs
// description_, which Open therefore sets before anything can fail. An empty detail leaves out the
// colon and the reason.
void SqlArchiveStore::Fail(const std::string& what, const QString& detail) const
{
    std::string text = "the archive (" + description_ + ") " + what;
    const std::string reason = detail.trimmed().toStdString();
    if (!reason.empty()) text += ": " + reason;
    throw ArchiveError(text);
}

void SqlArchiveStore::Open(const ArchiveConnection& connection)
{
    postgres_ = connection.kind == ArchiveConnection::Kind::Postgres;
    const QString driver = postgres_ ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
    if (postgres_) {
        description_ = "PostgreSQL ";
        // The description ends up in error texts. It is made from the service name, or from user,
        // host, port and database as in "PostgreSQL lab@db:5433/runs"; the extra connection
        // options are left out.
        if (!connection.service.empty()) description_ += "service " + connection.service;
        else {
            if (!connection.user.empty()) description_ += connection.user + "@";
            description_ += connection.host.empty() ? "localhost" : connection.host;
            if (connection.port != 0) description_ += ":" + std::to_string(connection.port);
            description_ += "/" + connection.database;
        }
    } else {
        description_ = "SQLite " + connection.sqliteFile;
    }
    // Asked before the connection is added, so the message can name the package to install instead
    // of Qt's general driver error.
    if (!QSqlDatabase::isDriverAvailable(driver))
        Fail("cannot be opened", QStringLiteral("this system has no Qt SQL driver %1 (package libqt6sql6-%2)")
                                     .arg(driver, postgres_ ? QStringLiteral("psql") : QStringLiteral("sqlite")));
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, name_);
    if (postgres_) {
        // Only values that were given are set. The PostgreSQL client library fills the others from
        // the service, the environment or its defaults, and a value set here would win over the
        // service's.
        if (!connection.host.empty()) db.setHostName(Q(connection.host));
        if (connection.port != 0) db.setPort(connection.port);
        if (!connection.database.empty()) db.setDatabaseName(Q(connection.database));
        if (!connection.user.empty()) db.setUserName(Q(connection.user));
        QStringList options;
        bool timeoutGiven = false;
        for (const auto& [key, value] : connection.options) {
            options << Q(key + "=" + value);
            // A connect_timeout among the caller's options is kept; the store's own limit is added
            // only when there is none.
            timeoutGiven = timeoutGiven || key == "connect_timeout";
        }
        if (!connection.service.empty()) options << Q("service=" + connection.service);
        if (!timeoutGiven) options << QStringLiteral("connect_timeout=%1").arg(ConnectTimeoutSeconds);
        options << QStringLiteral("application_name=tv82");
        // Qt expects the options as one text separated by semicolons.
        db.setConnectOptions(options.join(';'));
    } else {
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::path(connection.sqliteFile).parent_path();
        // SQLite makes a missing file but not its folder. An error here is not reported at once;
        // it shows when the database cannot be opened below.
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        db.setDatabaseName(Q(connection.sqliteFile));
        // Another process writing waits its turn for a while, not for ever.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(connection.sqliteBusyTimeoutMs));
    }
    if (!db.open()) Fail("cannot be reached", db.lastError().text());
    if (!postgres_) {
        QSqlQuery pragma(db);
        // SQLite checks foreign keys only when a connection asks for it, so without this the
        // reference from tv82_run_files to tv82_runs would not be enforced.
        if (!pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON")))
            Fail("cannot be opened", pragma.lastError().text());
    }
}

// Migration steps add a row each instead of changing one, so the highest number is the version. An
// empty table gives NULL, which reads as 0.
int SqlArchiveStore::StoredSchemaVersion()
{
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT MAX(version) FROM tv82_archive_schema")) || !query.next())
        Fail("cannot be read", query.lastError().text());
    return query.value(0).toInt();
}

bool SqlArchiveStore::HasSchema()
{
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (postgres_) return db.tables().contains(QStringLiteral("tv82_archive_schema"));
    // Asked so that a database another process holds locked says so, rather than
    // looking empty.
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // COUNT gives a row even when nothing matches, so a missing row is an error and not an absent
    // schema.
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'tv82_archive_schema'")) ||
        !query.next())
        Fail("cannot be read", query.lastError().text());
    return query.value(0).toInt() > 0;
}

void SqlArchiveStore::PrepareSchema()
{
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (!HasSchema()) CreateSchema();
    // Read even after CreateSchema, because another station may have made the tables meanwhile,
    // possibly with a different version of the program.
    const int version = StoredSchemaVersion();
    // A newer schema is refused before anything is written to it.
    if (version > SchemaVersion)
        Fail("was made by a newer version of this program",
             QStringLiteral("its schema is version %1, this program knows versions up to %2; use the newer program "
                            "(nothing was changed)")
                 .arg(version)
                 .arg(SchemaVersion));
    if (version < SchemaVersion) MigrateFrom(version);
}

void SqlArchiveStore::MigrateFrom(int version)
{
    // Each step in a transaction of its own; a step another station took meanwhile is skipped.
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    // Steps run one version at a time; an archive at version 1 starts with step 2. A step without
    // statements of its own still records its number.
    for (int step = version + 1; step <= SchemaVersion; ++step) {
        QStringList statements;
        if (step == 2) statements = ListingIndexStatements(postgres_);
        BeginWrite();
        QSqlQuery query(db);
        query.setForwardOnly(true);
        // The version is read again inside the transaction, since another station may have moved
        // it on after PrepareSchema looked.
        if (!query.exec(QStringLiteral("SELECT MAX(version) FROM tv82_archive_schema")) || !query.next()) {
            // The text is copied first because finish() can clear the error. The query is finished
            // before the transaction is closed around it.
            const QString error = query.lastError().text();
            query.finish();
            EndWrite(false);
            Fail("cannot be brought up to date", error);
        }
        const bool done = query.value(0).toInt() >= step;
        query.finish();
        if (done) {
            // Nothing was written, so rolling back merely gives up the transaction and any lock it
            // holds.
            EndWrite(false);
            continue;
        }
        // The version row shares a transaction with the step's statements. Both databases can roll
        // back schema changes, so a failed step leaves neither half an upgrade nor a version that
        // claims it.
        statements << QStringLiteral("INSERT INTO tv82_archive_schema (version) VALUES (%1)").arg(step);
        for (const QString& statement : statements) {
            if (query.exec(statement)) continue;
            const QString error = query.lastError().text();
            query.finish();
            EndWrite(false);
            Fail("cannot be brought up to date", error);
        }
        EndWrite(true);
    }
}

void SqlArchiveStore::CreateSchema()
{
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    // AUTOINCREMENT keeps SQLite from giving a deleted run's id to a later one.
    const QString id = postgres_ ? QStringLiteral("id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY")
                                 : QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT");
    const QString blob = postgres_ ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
    // The constraints carry rules the code leans on: a unique origin_hash keeps one run from being
    // stored twice, a unique station and sequence keeps a chain from forking, and the key on run
    // and role lets Load match bytes to files by role.
    QStringList statements = {
        QStringLiteral("CREATE TABLE tv82_archive_schema (version INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE tv82_runs (%1, station TEXT NOT NULL, sequence BIGINT NOT NULL, "
                       "previous_hash TEXT NOT NULL, content_hash TEXT NOT NULL, origin_hash TEXT NOT NULL UNIQUE, "
                       "kind TEXT NOT NULL, started TEXT NOT NULL, ended TEXT NOT NULL, title TEXT NOT NULL, "
                       "procedure_name TEXT NOT NULL, mode TEXT NOT NULL, levels TEXT NOT NULL, "
                       "points INTEGER NOT NULL, eut_fault INTEGER NOT NULL, end_reason TEXT NOT NULL, "
                       "operator TEXT NOT NULL, content TEXT NOT NULL, UNIQUE (station, sequence))")
            .arg(id),
        QStringLiteral("CREATE TABLE tv82_run_files (run_id BIGINT NOT NULL REFERENCES tv82_runs (id), "
                       "role TEXT NOT NULL, name TEXT NOT NULL, base_name TEXT NOT NULL, sha256 TEXT NOT NULL, "
                       "bytes %1 NOT NULL, PRIMARY KEY (run_id, role))")
            .arg(blob),
        QStringLiteral("CREATE INDEX tv82_runs_started ON tv82_runs (started, id)"),
        QStringLiteral("CREATE INDEX tv82_run_files_sha256 ON tv82_run_files (sha256)"),
        QStringLiteral("CREATE INDEX tv82_run_files_base_name ON tv82_run_files (base_name)"),
    };
    // A fresh archive gets the newest schema at once and is recorded as such, so no migration step
    // runs on it. A schema change therefore belongs both here and in a step of MigrateFrom.
    statements << ListingIndexStatements(postgres_)
               << QStringLiteral("INSERT INTO tv82_archive_schema (version) VALUES (%1)").arg(SchemaVersion);
    if (!db.transaction()) Fail("cannot be set up", db.lastError().text());
    QSqlQuery query(db);
    for (const QString& statement : statements) {
        if (query.exec(statement)) continue;
        const QString error = query.lastError().text();
        // PostgreSQL refuses further statements in a transaction after an error, so it must be
        // rolled back before HasSchema can ask anything.
        db.rollback();
        // Another station made the tables in the meantime: theirs serve.
        if (HasSchema()) return;
        Fail("cannot be set up", error);
    }
    if (!db.commit()) Fail("cannot be set up", db.lastError().text());
}

int64_t SqlArchiveStore::Append(ArchivedRun& run)
{
    // The origin hash does not depend on the number the run will get, so one computation serves
    // all attempts.
    const std::string origin = OriginHash(run);
    // Two writers on one station race for the same number; the loser takes the next.
    for (int attempt = 0;; ++attempt) {
        // Each attempt needs a new transaction: the failed insert has spoiled the old one, and the
        // station's last run must be read afresh.
        BeginWrite();
        bool retry = false;
        int64_t id = 0;
        try {
            id = AppendInTransaction(run, origin, retry);
        } catch (...) {
            EndWrite(false);
            throw;
        }
        if (!retry) {
            EndWrite(true);
            return id;
        }
        EndWrite(false);
        // Attempts count from 0, so the eleventh lost race gives up.
        if (attempt == 10) Fail("cannot take the run", QStringLiteral("too many stations writing at once"));
    }
}

void SqlArchiveStore::AppendAll(std::vector<ArchivedRun>& runs)
{
    // One transaction covers all the runs, so either all are stored or none. Each run sees the
    // rows added before it, and runs of one station are chained in the order of the vector.
    BeginWrite();
    try {
        for (ArchivedRun& run : runs) {
            bool retry = false;
            AppendInTransaction(run, OriginHash(run), retry);
            // A lost race is not tried again here, as the rollback would take the earlier runs
            // with it. Fail throws into the handler below, which undoes the whole batch.
            if (retry)
                Fail("cannot take the runs",
                     QStringLiteral("another writer added to the same station meanwhile; none of them was added"));
        }
    } catch (...) {
        EndWrite(false);
        throw;
    }
    EndWrite(true);
}

// Must be followed by one EndWrite. Qt's transaction() cannot ask SQLite for an immediate lock, so
// SQLite is given plain statements here and, to match, in EndWrite.
void SqlArchiveStore::BeginWrite()
{
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    QSqlQuery query(db);
    // SQLite: the write lock from the start, so the station's last run cannot change under us.
    const bool begun = postgres_ ? db.transaction() : query.exec(QStringLiteral("BEGIN IMMEDIATE"));
    if (!begun) Fail("cannot take the run", postgres_ ? db.lastError().text() : query.lastError().text());
}

void SqlArchiveStore::EndWrite(bool commit)
{
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    // The outcome of a rollback is not checked: it often runs while another error is on its way
    // out, and that error is the one to report.
    if (!commit) {
        if (postgres_) db.rollback();
        else QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return;
    }
    QSqlQuery query(db);
    const bool committed = postgres_ ? db.commit() : query.exec(QStringLiteral("COMMIT"));
    if (committed) return;
    const QString error = postgres_ ? db.lastError().text() : query.lastError().text();
    // A refused commit can leave the transaction open, so it is rolled back before the throw, with
    // the error text already copied. Append and AppendAll call EndWrite(true) outside their try
    // blocks, so this is not rolled back twice.
    EndWrite(false);
    Fail("cannot take the run", error);
}

// Needs an open transaction from BeginWrite and leaves ending it to the caller. Gives the run's
// id, or 0 with `retry` set when a unique rule stopped the insert; the caller must then roll back.
// Other failures throw.
int64_t SqlArchiveStore::AppendInTransaction(ArchivedRun& run, const std::string& originHash, bool& retry)
{
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // All calls share one query, so a new call discards the previous result; values must be read
    // before the next statement. They are bound by position.
    auto exec = [&](const QString& sql, std::initializer_list<QVariant> values) {
        query.prepare(sql);
        for (const QVariant& value : values) query.addBindValue(value);
        if (!query.exec()) Fail("cannot take the run", query.lastError().text());
    };

    // PostgreSQL: the writers of one station take turns, so none of them reads a chain head
    // that another is about to replace (the lock ends with the transaction).
    if (postgres_) exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"), {Q(run.station)});
    exec(QStringLiteral("SELECT id FROM tv82_runs WHERE origin_hash = ?"), {Q(originHash)});
    // The run is in the archive already. Its old id is handed back and nothing is inserted; the
    // run's other fields stay as they came.
    if (query.next()) {
        run.id = query.value(0).toLongLong();
        return run.id;
    }
    exec(QStringLiteral("SELECT sequence, content_hash FROM tv82_runs WHERE station = ? ORDER BY sequence DESC LIMIT 1"),
         {Q(run.station)});
    // A station's first run gets number 1 and an empty previous hash. After a last run numbered 7,
    // the new one gets 8 and that run's content hash.
    run.sequence = 1;
    run.previousHash.clear();
    if (query.next()) {
        run.sequence = query.value(0).toLongLong() + 1;
        run.previousHash = S(query.value(1));
    }
    query.finish();
    // Only now is the content final, since it includes the sequence and previous hash set above.
    // The stored text is the very text the hash is taken over.
    const std::string content = CanonicalContent(run);
    run.contentHash = Sha256Hex(content);
    const ArchiveListing listing = ListingOf(run);

    query.prepare(QStringLiteral(
        "INSERT INTO tv82_runs (station, sequence, previous_hash, content_hash, origin_hash, kind, started, ended, "
        "title, procedure_name, mode, levels, points, eut_fault, end_reason, operator, content) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"));
    // The order must follow the column list of the statement, because the placeholders have no
    // names.
    for (const QVariant& value :
         {QVariant(Q(run.station)), QVariant(qlonglong(run.sequence)), QVariant(Q(run.previousHash)),
          QVariant(Q(run.contentHash)), QVariant(Q(originHash)), QVariant(Q(run.kind)), QVariant(Q(run.started)),
          QVariant(Q(run.ended)), QVariant(Q(run.title)), QVariant(Q(run.procedureName)), QVariant(Q(run.mode)),
          QVariant(Q(run.levels)), QVariant(listing.points), QVariant(listing.eutFault ? 1 : 0),
          QVariant(Q(run.endReasonText)), QVariant(Q(run.operatorName)), QVariant(Q(content))})
        query.addBindValue(value);
    if (!query.exec() || !query.next()) {
        // Copied before finish(), which can clear it.
        const QSqlError error = query.lastError();
        query.finish();
        // The station's next number was taken meanwhile (another writer): try again.
        if (error.nativeErrorCode() == QLatin1String("23505") || error.nativeErrorCode() == QLatin1String("2067") ||
            error.text().contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive)) {
            // 23505 and 2067 are the unique violation codes of PostgreSQL and SQLite. If the
            // origin hash was the clash, the next attempt finds the stored run by it and returns
            // its id.
            retry = true;
            return 0;
        }
        Fail("cannot take the run", error.text());
    }
    // The id comes back as a row of the insert, so it must be read before the query is finished.
    run.id = query.value(0).toLongLong();
    query.finish();
    // The file rows need the id just given. If one of them fails, the caller's rollback takes the
    // run's row away as well. The base name is stored apart from the full name, "a.txt" for
    // "/data/a.txt", for searches without the folder.
    for (const ArchivedFile& file : run.files) {
        exec(QStringLiteral("INSERT INTO tv82_run_files (run_id, role, name, base_name, sha256, bytes) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {QVariant(qlonglong(run.id)), QVariant(Q(file.role)), QVariant(Q(file.name)),
              QVariant(Q(std::filesystem::path(file.name).filename().string())), QVariant(Q(file.sha256)),
              QVariant(QByteArray(file.bytes.data(), static_cast<qsizetype>(file.bytes.size())))});
    }
    query.finish();
    return run.id;
}

std::vector<ArchiveListing> SqlArchiveStore::List(const ArchiveFilter& filter)
{
    // WHERE 1 = 1 lets each filter simply add an AND. INDEXED BY makes SQLite refuse the query if
    // the listing index cannot serve it, instead of quietly reading the table.
    QString sql = QStringLiteral("SELECT %1 FROM tv82_runs%2 WHERE 1 = 1")
                      .arg(QLatin1String(ListingColumns),
                           postgres_ ? QString() : QStringLiteral(" INDEXED BY tv82_runs_listing"));
    // Values must be added in the order of their question marks in the text; the title and
    // procedure filter adds its pattern twice for that reason.
    QVariantList values;
    if (!filter.since.empty()) {
        sql += QStringLiteral(" AND started >= ?");
        values << Q(filter.since);
    }
    if (!filter.until.empty()) {
        sql += QStringLiteral(" AND started <= ?");
        values << Q(UntilBound(filter.until));
    }
    if (!filter.text.empty()) {
        sql += QStringLiteral(" AND (LOWER(title) LIKE ? ESCAPE '\\' OR LOWER(procedure_name) LIKE ? ESCAPE '\\')");
        values << Q(LikePattern(filter.text)) << Q(LikePattern(filter.text));
    }
    // Three cases: unset lists all runs, true those with a fault, false those without.
    if (filter.eutFault) {
        sql += QStringLiteral(" AND eut_fault = ?");
        values << (*filter.eutFault ? 1 : 0);
    }
    if (!filter.station.empty()) {
        sql += QStringLiteral(" AND station = ?");
        values << Q(filter.station);
    }
    if (!filter.operatorName.empty()) {
        sql += QStringLiteral(" AND operator = ?");
        values << Q(filter.operatorName);
    }
    // Newest first; start times go to the second, so the id settles ties.
    sql += QStringLiteral(" ORDER BY started DESC, id DESC");
    // A limit of 0 or less lists everything that matches.
    if (filter.limit > 0) sql += QStringLiteral(" LIMIT %1").arg(filter.limit);
    QSqlQuery query(QSqlDatabase::database(name_, false));
    query.setForwardOnly(true);
    query.prepare(sql);
    for (const QVariant& value : values) query.addBindValue(value);
    if (!query.exec()) Fail("cannot be read", query.lastError().text());
    std::vector<ArchiveListing> listings;
    while (query.next()) listings.push_back(ListingFrom(query));
    return listings;
}

std::optional<ArchivedRun> SqlArchiveStore::Load(int64_t id)
{
    QSqlQuery query(QSqlDatabase::database(name_, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT content, content_hash FROM tv82_runs WHERE id = ?"));
    query.addBindValue(qlonglong(id));
    if (!query.exec()) Fail("cannot be read", query.lastError().text());
    // An unknown id is an ordinary answer, not an error.
    if (!query.next()) return std::nullopt;
    ArchivedRun run;
    try {
        run = ParseContent(S(query.value(0)));
    } catch (const std::exception& error) {
        // The parser's complaint is passed on as an ArchiveError that names the run.
        Fail("holds a run this program cannot read", QString::fromStdString("run " + std::to_string(id) + ": " + error.what()));
    }
    // Id and content hash are not part of the content, so they are filled in after parsing. The
    // hash is the stored one, not one taken anew.
    run.id = id;
    run.contentHash = S(query.value(1));
    query.prepare(QStringLiteral("SELECT role, bytes FROM tv82_run_files WHERE run_id = ?"));
    query.addBindValue(qlonglong(id));
    if (!query.exec()) Fail("cannot be read", query.lastError().text());
    // The parsed content lists the files without bytes, and the rows supply them by role. A file
    // without a row stays empty, and a row whose role the content does not name is passed over.
    while (query.next()) {
        const std::string role = S(query.value(0));
        const QByteArray bytes = query.value(1).toByteArray();
        for (ArchivedFile& file : run.files)
            if (file.role == role) file.bytes.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    return run;
}

std::vector<StoredRun> SqlArchiveStore::AllRuns()
{
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    std::vector<StoredRun> runs;
    // Leads from a run's id to its place in the vector. A position stays valid while the vector
    // grows; a pointer would not.
    std::map<int64_t, size_t> index;
    {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        // Sorting by station and sequence puts each chain in one piece and in order. The contents
        // are handed on as stored, unparsed, so an unreadable one does not stop the reading.
        if (!query.exec(QStringLiteral("SELECT %1, previous_hash, content_hash, content FROM tv82_runs "
                                       "ORDER BY station, sequence")
                            .arg(QLatin1String(ListingColumns))))
            Fail("cannot be read", query.lastError().text());
        while (query.next()) {
            StoredRun run;
            run.listing = ListingFrom(query);
            // ListingColumns takes positions 0 to 13, so the three added columns start at 14.
            run.previousHash = S(query.value(14));
            run.contentHash = S(query.value(15));
            run.content = S(query.value(16));
            index[run.listing.id] = runs.size();
            runs.push_back(std::move(run));
        }
    }
    QSqlQuery files(db);
    files.setForwardOnly(true);
    if (!files.exec(QStringLiteral("SELECT run_id, role, bytes FROM tv82_run_files")))
        Fail("cannot be read", files.lastError().text());
    while (files.next()) {
        auto found = index.find(files.value(0).toLongLong());
        // No transaction spans the two queries, so files of a run appended between them can turn
        // up; they have no entry and are skipped.
        if (found == index.end()) continue;
        const QByteArray bytes = files.value(2).toByteArray();
        // The hash is computed from the stored bytes and not copied from the sha256 column, so it
        // tells what the archive holds now. Only hash and size are kept, which spares holding all
        // files in memory.
        runs[found->second].files.push_back(
            {S(files.value(1)), Sha256Hex(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))),
             static_cast<uint64_t>(bytes.size())});
    }
    return runs;
}

std::vector<int64_t> SqlArchiveStore::RunsHoldingFile(const std::string& sha256)
{
    QSqlQuery query(QSqlDatabase::database(name_, false));
    query.setForwardOnly(true);
    // A run may hold the same bytes under two roles, hence DISTINCT. The comparison is exact, so
    // the hash must be in lower case as Sha256Hex writes it.
    query.prepare(QStringLiteral("SELECT DISTINCT run_id FROM tv82_run_files WHERE sha256 = ? ORDER BY run_id"));
    query.addBindValue(Q(sha256));
    if (!query.exec()) Fail("cannot be read", query.lastError().text());
    std::vector<int64_t> ids;
    while (query.next()) ids.push_back(query.value(0).toLongLong());
    return ids;
}

std::vector<int64_t> SqlArchiveStore::RunsHoldingFileNamed(const std::string& baseName)
{
    QSqlQuery query(QSqlDatabase::database(name_, false));
    query.setForwardOnly(true);
    // Matches the last part of the path alone; a name given with its folder finds nothing.
    query.prepare(QStringLiteral("SELECT DISTINCT run_id FROM tv82_run_files WHERE base_name = ? ORDER BY run_id"));
    query.addBindValue(Q(baseName));
    if (!query.exec()) Fail("cannot be read", query.lastError().text());
    std::vector<int64_t> ids;
    while (query.next()) ids.push_back(query.value(0).toLongLong());
    return ids;
}

std::unique_ptr<ArchiveStore> OpenSqlArchive(const ArchiveConnection& connection)
{
    // The store comes back ready for use, or the constructor throws. Qt ties a connection to the
    // thread that made it, so the store belongs to the calling thread.
    return std::make_unique<SqlArchiveStore>(connection);
}

}  // namespace tv82::archive
