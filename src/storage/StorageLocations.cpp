/*
 * Derives the settings file path and the documents folder from an environment lookup that the
 * caller passes in, so a test can supply its own variables. DefaultStorageLocations combines the
 * two results. DocumentsFolder goes through ConfigurationFolder to find user-dirs.dirs, so
 * XDG_CONFIG_HOME can influence both. No folder is created and no error is reported here: a
 * missing or unusable value falls back to a default.
 */
#include "storage/StorageLocations.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "storage/TextFile.h"

namespace tv82 {

namespace {

// With no home at all the root stands in, so paths built on the result stay absolute.
std::string HomeFolder(const EnvironmentLookup& environment)
{
    std::optional<std::string> home = environment("HOME");
    return home.value_or("/");
}

std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// The value of XDG_DOCUMENTS_DIR in a user-dirs.dirs line ("$HOME/..." or an absolute
// path in double quotes, with backslash escapes); nullopt for any other line.
std::optional<std::string> DocumentsEntry(std::string_view line, const std::string& home)
{
    constexpr std::string_view prefix = "XDG_DOCUMENTS_DIR=\"";
    size_t start = line.find_first_not_of(" \t");
    // substr stops at the end of the line, so a line shorter than the prefix simply compares
    // unequal.
    if (start == std::string_view::npos || line.substr(start, prefix.size()) != prefix) return std::nullopt;
    std::string_view quoted = line.substr(start + prefix.size());
    std::string value;
    bool closed = false;
    for (size_t i = 0; i < quoted.size(); ++i) {
        char c = quoted[i];
        if (c == '"') {
            closed = true;
            break;
        }
        // An escaped character is taken literally, so \" adds a quote to the value instead of
        // ending it.
        if (c == '\\' && i + 1 < quoted.size()) c = quoted[++i];
        value += c;
    }
    if (!closed) return std::nullopt;
    constexpr std::string_view homeVariable = "$HOME";
    if (value.compare(0, homeVariable.size(), homeVariable) == 0) {
        std::string_view tail = std::string_view(value).substr(homeVariable.size());
        // "$HOMEWORK/x" leaves the tail "WORK/x", which names another variable, so the entry is
        // ignored. With home "/home/u", "$HOME/Docs" gives "/home/u/Docs".
        if (!tail.empty() && tail.front() != '/') return std::nullopt;
        return home + std::string(tail);
    }
    if (value.empty() || value.front() != '/') return std::nullopt;
    return value;
}

}  // namespace

EnvironmentLookup ProcessEnvironment()
{
    return [](const std::string& name) -> std::optional<std::string> {
        // A variable that is set but empty counts as not set, so an empty HOME still reaches the
        // account lookup.
        if (const char* value = std::getenv(name.c_str()); value && *value) return std::string(value);
        if (name == "HOME") {
            if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir)
                return std::string(account->pw_dir);
        }
        return std::nullopt;
    };
}

std::filesystem::path ConfigurationFolder(const EnvironmentLookup& environment)
{
    std::optional<std::string> configHome = environment("XDG_CONFIG_HOME");
    if (configHome && !configHome->empty() && configHome->front() == '/') return *configHome;
    return std::filesystem::path(HomeFolder(environment)) / ".config";
}

std::string DocumentsFolder(const EnvironmentLookup& environment)
{
    std::string home = HomeFolder(environment);
    // A missing or refused file yields no lines, which leads to the default below.
    TextFileRead userDirs = ReadTextFile(ConfigurationFolder(environment) / "user-dirs.dirs", textfile::UserDirsFile);
    // The file is read like a shell script: the last assignment counts.
    std::optional<std::string> documents;
    for (const std::string& line : userDirs.lines) {
        if (auto entry = DocumentsEntry(line, home)) documents = entry;
    }
    return WithSlash(documents.value_or(WithSlash(home) + "Documents"));
}

StorageLocations DefaultStorageLocations(const EnvironmentLookup& environment)
{
    return StorageLocations{ConfigurationFolder(environment) / ProgramConfigFolder / SettingsFileName,
                            DocumentsFolder(environment)};
}

}  // namespace tv82
