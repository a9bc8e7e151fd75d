/*
 * Turns one connection string into the fields that say which archive to open, without opening
 * anything. ArchiveConnectionFor picks the string, from the option or the settings file, and
 * ParseArchiveConnection decides its form by prefix, passing PostgreSQL addresses on to ParseUrl.
 * Values that fit no form, and passwords in the places ParseUrl checks, end in ArchiveError.
 */
#include "archive/ArchiveConnection.h"

#include <cctype>
#include <charconv>

#include "archive/ArchiveStore.h"
#include "storage/ProfileFile.h"
#include "storage/TextFile.h"

namespace tv82::archive {

namespace {

constexpr const char* NoPasswordText =
    "a password does not belong in the archive's connection: give it in the password file (~/.pgpass), "
    "a service file, or let the server trust this account";

// Returns -1 for anything but a hex digit, which PercentDecoded uses to tell an escape from a
// plain percent sign.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes "%20" to a space (2 * 16 + 0 = 32). A percent sign without two hex digits after it is
// kept as it stands, so malformed escapes are not an error.
std::string PercentDecoded(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Splits the address from the outside in: query, then database, user, port and host. Each part is
// cut out before it is percent-decoded, so an escaped separator such as "%2F" in a database name
// does not split it. Parts that are absent stay empty, and the port stays 0.
ArchiveConnection ParseUrl(const std::string& value, size_t schemeEnd)
{
    ArchiveConnection connection;
    connection.kind = ArchiveConnection::Kind::Postgres;
    std::string_view rest = std::string_view(value).substr(schemeEnd);
    std::string_view query;
    // The query goes first, so that a slash or "@" inside an option value is not taken for part of
    // the address.
    if (size_t q = rest.find('?'); q != std::string_view::npos) {
        query = rest.substr(q + 1);
        rest = rest.substr(0, q);
    }
    std::string_view authority = rest.substr(0, rest.find('/'));
    if (size_t slash = rest.find('/'); slash != std::string_view::npos)
        connection.database = PercentDecoded(rest.substr(slash + 1));
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) {
        std::string_view user = authority.substr(0, at);
        // Looked for before decoding: a plain colon separates a password, while "%3A" is a
        // character of the user name.
        if (user.find(':') != std::string_view::npos) throw ArchiveError(NoPasswordText);
        connection.user = PercentDecoded(user);
        authority = authority.substr(at + 1);
    }
    if (size_t colon = authority.rfind(':'); colon != std::string_view::npos && authority.find(']') == std::string_view::npos) {
        std::string_view port = authority.substr(colon + 1);
        auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), connection.port);
        // The whole text after the colon must be a number from 1 to 65535: "5432x" stops short of
        // the end and is refused, as is an empty port.
        if (error != std::errc() || end != port.data() + port.size() || connection.port <= 0 || connection.port > 65535)
            throw ArchiveError("the archive's connection names no valid port: " + std::string(port));
        authority = authority.substr(0, colon);
    }
    connection.host = PercentDecoded(authority);
    while (!query.empty()) {
        std::string_view pair = query.substr(0, query.find('&'));
        // A pair shorter than the rest has an "&" after it, which is skipped too. The last pair
        // leaves an empty view, which ends the loop.
        query = pair.size() < query.size() ? query.substr(pair.size() + 1) : std::string_view{};
        const size_t equals = pair.find('=');
        std::string key = PercentDecoded(pair.substr(0, equals));
        std::string option = equals == std::string_view::npos ? std::string() : PercentDecoded(pair.substr(equals + 1));
        // The key is already decoded here, so an escaped spelling of it is refused as well.
        if (key == "password") throw ArchiveError(NoPasswordText);
        if (key == "host") connection.host = option;
        else if (key == "user") connection.user = option;
        else if (key == "dbname") connection.database = option;
        else if (!key.empty()) connection.options.emplace_back(std::move(key), std::move(option));
    }
    return connection;
}

}  // namespace

// The order of the tests matters: the prefixes and the leading slash are tried first, because what
// is left must pass as a bare service name.
ArchiveConnection ParseArchiveConnection(const std::string& value, const std::string& userdatapath)
{
    ArchiveConnection connection;
    if (value.empty()) {
        // Joined without a separator, so userdatapath has to end with one.
        connection.sqliteFile = userdatapath + DefaultArchiveFile;
        return connection;
    }
    if (value.rfind("sqlite:", 0) == 0) {
        connection.sqliteFile = value.substr(7);
        if (connection.sqliteFile.empty()) throw ArchiveError("the archive's connection \"sqlite:\" names no file");
        return connection;
    }
    if (value.front() == '/') {
        connection.sqliteFile = value;
        return connection;
    }
    // 13 and 11 are the lengths of the two prefixes, where the rest of the address begins.
    if (value.rfind("postgresql://", 0) == 0) return ParseUrl(value, 13);
    if (value.rfind("postgres://", 0) == 0) return ParseUrl(value, 11);
    for (char c : value)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
            throw ArchiveError("the archive's connection \"" + value +
                               "\" is neither a service name, a postgresql:// address nor an sqlite: file");
    connection.kind = ArchiveConnection::Kind::Postgres;
    connection.service = value;
    return connection;
}

std::string ArchiveConnectionSetting(const StorageLocations& locations)
{
    if (locations.settingsFile.empty()) return {};
    TextFileRead file = ReadTextFile(locations.settingsFile, textfile::SettingsFile);
    // A settings file that cannot be read gives the empty value too, which ParseArchiveConnection
    // takes as the default SQLite file.
    if (!file.found || file.error) return {};
    return ProfileFile(std::move(file.lines)).read(ArchiveSection, ArchiveConnectionKey).value_or(std::string());
}

// An empty option counts as not given; the settings file is read only in that case.
ArchiveConnection ArchiveConnectionFor(const std::string& option, const StorageLocations& locations,
                                       const std::string& userdatapath)
{
    return ParseArchiveConnection(option.empty() ? ArchiveConnectionSetting(locations) : option, userdatapath);
}

}  // namespace tv82::archive
