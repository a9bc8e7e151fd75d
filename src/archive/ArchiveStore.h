// The archive's store: where archived runs are kept (an SQLite file or a PostgreSQL
// database, archive/sql/). Runs are only ever added; each joins the chain of its station
// as it is added. Every operation throws ArchiveError, saying what went wrong in words
// an operator can act on.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "archive/ArchivedRun.h"

namespace tv82::archive {

class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a list asks for; an empty field asks for nothing.
struct ArchiveFilter {
    std::string since;  // "YYYY-MM-DD" or a full time: runs started at or after it
    std::string until;  // runs started before the end of that day (or at or before the time)
    std::string text;   // in the title or the procedure name, any case
    std::optional<bool> eutFault;
    std::string station;
    std::string operatorName;
    int limit = 0;  // the newest this many; 0: all
};

// A run as the store holds it, for verification: its searchable columns, its chain, its
// content and the hash of each file's bytes as stored.
struct StoredRun {
    ArchiveListing listing;
    std::string previousHash;
    std::string contentHash;
    std::string content;
    struct File {
        std::string role;
        std::string sha256;  // of the bytes the store holds
        uint64_t size = 0;
    };
    std::vector<File> files;
};

class ArchiveStore {
public:
    virtual ~ArchiveStore() = default;
    // "SQLite /home/.../Results Archive.db", "PostgreSQL lab@archive-host".
    virtual std::string Describe() const = 0;
    // Adds the run at the end of its station's chain (sequence, previous and content
    // hash are set here, as is the id). All or nothing.
    virtual int64_t Append(ArchivedRun& run) = 0;
    // The runs the filter asks for, newest first.
    virtual std::vector<ArchiveListing> List(const ArchiveFilter& filter) = 0;
    // The run with its files' bytes; nullopt when there is no such run.
    virtual std::optional<ArchivedRun> Load(int64_t id) = 0;
    // Every run, by station and sequence, for verification.
    virtual std::vector<StoredRun> AllRuns() = 0;
    // The runs that hold a file with these bytes.
    virtual std::vector<int64_t> RunsHoldingFile(const std::string& sha256) = 0;
    // The runs that hold a file written under this name (its last path component).
    virtual std::vector<int64_t> RunsHoldingFileNamed(const std::string& baseName) = 0;
};

}  // namespace tv82::archive
