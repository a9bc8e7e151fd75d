// Where the program keeps its files on this system: the settings file in the user's
// configuration folder and the documents folder under which the working folders live.
// Both are worked out once from the environment and can be set by hand (tests, the
// headless runner's --settings).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tv82 {

inline constexpr const char* SettingsFileName = "TV82.INI";
// The program's own folder, below the configuration folder.
inline constexpr const char* ProgramConfigFolder = "Corvane Divirozoduv Ltd/TALV-8-2";

// Looks up an environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The process environment; HOME falls back to the account's home folder.
EnvironmentLookup ProcessEnvironment();

// The user's documents folder, ending with "/": XDG_DOCUMENTS_DIR of user-dirs.dirs in
// the configuration folder when it names one, else the home folder's "Documents".
std::string DocumentsFolder(const EnvironmentLookup& environment);

// $XDG_CONFIG_HOME (when absolute), else ~/.config.
std::filesystem::path ConfigurationFolder(const EnvironmentLookup& environment);

struct StorageLocations {
    std::filesystem::path settingsFile;  // the settings file itself
    std::string documentsFolder;         // ends with "/"

    bool set() const { return !settingsFile.empty() && !documentsFolder.empty(); }
};

StorageLocations DefaultStorageLocations(const EnvironmentLookup& environment = ProcessEnvironment());

}  // namespace tv82
