// The archive's store on Qt SQL: an SQLite file (the default, nothing to set up) or a
// PostgreSQL database a lab's stations share. Both hold the same tables; the schema
// carries its version and is brought forward when an older one is opened. A schema of a
// newer program is refused, and nothing in it is changed.
#pragma once

#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <string>

#include "archive/ArchiveConnection.h"
#include "archive/ArchiveStore.h"

namespace tv82::archive {

inline constexpr int SchemaVersion = 2;

class SqlArchiveStore final : public ArchiveStore {
public:
    // Opens (and on first use creates) the archive; throws ArchiveError saying why not.
    // The connection belongs to the calling thread.
    explicit SqlArchiveStore(const ArchiveConnection& connection);
    ~SqlArchiveStore() override;
    SqlArchiveStore(const SqlArchiveStore&) = delete;
    SqlArchiveStore& operator=(const SqlArchiveStore&) = delete;

    std::string Describe() const override { return description_; }
    int64_t Append(ArchivedRun& run) override;
    // Many runs in one transaction (a large import, a benchmark's fill): all or none.
    void AppendAll(std::vector<ArchivedRun>& runs);
    std::vector<ArchiveListing> List(const ArchiveFilter& filter) override;
    std::optional<ArchivedRun> Load(int64_t id) override;
    std::vector<StoredRun> AllRuns() override;
    std::vector<int64_t> RunsHoldingFile(const std::string& sha256) override;
    std::vector<int64_t> RunsHoldingFileNamed(const std::string& baseName) override;

    // The schema version the database holds.
    int StoredSchemaVersion();

private:
    void Open(const ArchiveConnection& connection);
    bool HasSchema();
    void PrepareSchema();
    void CreateSchema();
    void MigrateFrom(int version);
    void BeginWrite();
    void EndWrite(bool commit);
    int64_t AppendInTransaction(ArchivedRun& run, const std::string& originHash, bool& retry);
    [[noreturn]] void Fail(const std::string& what, const QString& detail) const;
    bool postgres() const { return postgres_; }

    QString name_;
    std::string description_;
    bool postgres_ = false;
};

// The store the connection names, as a StoreOpener (archive/ArchiveSync.h) would give it.
std::unique_ptr<ArchiveStore> OpenSqlArchive(const ArchiveConnection& connection);

}  // namespace tv82::archive
