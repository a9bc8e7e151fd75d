// Which archive a station uses, from key "connection" of section "Archive" of the
// settings file or the "--archive" option:
//   (nothing)                          SQLite: "Results Archive.db" in the user data folder
//   sqlite:PATH, or a path from "/"    SQLite: that file
//   postgresql://[user@]host[:port]/database[?option=value&...]   (also postgres://)
//   NAME                               PostgreSQL: the service NAME of the service file
// A password is never taken here (it would lie in the settings file or show on a command
// line): the server's password comes from the password file (~/.pgpass, PGPASSFILE), a
// service file, or the server trusts the account (peer authentication).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "storage/StorageLocations.h"

namespace tv82::archive {

inline constexpr const char* ArchiveSection = "Archive";
inline constexpr const char* ArchiveConnectionKey = "connection";
inline constexpr const char* DefaultArchiveFile = "Results Archive.db";
// How long a server is waited for when none is named in the connection.
inline constexpr int ConnectTimeoutSeconds = 5;

struct ArchiveConnection {
    enum class Kind { Sqlite, Postgres };
    Kind kind = Kind::Sqlite;
    std::string sqliteFile;
    // How long a write waits for another process that holds the SQLite file locked.
    int sqliteBusyTimeoutMs = 5000;
    // PostgreSQL: what is empty is left to the client library's defaults (PGHOST ...).
    std::string host;
    int port = 0;
    std::string database;
    std::string user;
    std::string service;
    std::vector<std::pair<std::string, std::string>> options;  // libpq keywords
};

// Throws ArchiveError (archive/ArchiveStore.h) for a value that names no archive, or one
// that holds a password.
ArchiveConnection ParseArchiveConnection(const std::string& value, const std::string& userdatapath);

// The settings file's value; empty when the file, section or key is missing.
std::string ArchiveConnectionSetting(const StorageLocations& locations);

// Where the archive is: `option` (--archive) when given, else the settings key, else the
// default in the user data folder.
ArchiveConnection ArchiveConnectionFor(const std::string& option, const StorageLocations& locations,
                                       const std::string& userdatapath);

}  // namespace tv82::archive
