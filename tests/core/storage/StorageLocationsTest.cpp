/*
 * Checks which settings file, configuration folder and documents folder the program picks. The
 * environment is passed in as a lookup function over a map, so a test sets exactly the variables
 * it needs, with HOME in a temporary folder. The documents test also writes .config/user-dirs.dirs
 * below that folder before asking.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "storage/StorageLocations.h"
#include "support/TempFolder.h"

namespace tv82 {
namespace {

EnvironmentLookup Environment(std::map<std::string, std::string> variables)
{
    // The map is captured by value, so the lookup outlives the argument. An absent name gives
    // nullopt, which differs from a variable set to an empty string.
    return [variables](const std::string& name) -> std::optional<std::string> {
        auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

TEST(StorageLocations, SettingsFileLivesInTheProgramsConfigurationFolder)
{
    test::TempFolder home;
    const std::string h = home.path().string();
    EXPECT_EQ(DefaultStorageLocations(Environment({{"HOME", h}})).settingsFile,
              home.path() / ".config/Corvane Divirozoduv Ltd/TALV-8-2/TV82.INI");
    EXPECT_EQ(DefaultStorageLocations(Environment({{"HOME", h}, {"XDG_CONFIG_HOME", "/cfg"}})).settingsFile,
              "/cfg/Corvane Divirozoduv Ltd/TALV-8-2/TV82.INI");
    // A relative configuration folder is not taken.
    EXPECT_EQ(ConfigurationFolder(Environment({{"HOME", h}, {"XDG_CONFIG_HOME", "cfg"}})),
              home.path() / ".config");
}

TEST(StorageLocations, DocumentsFolderFromUserDirectories)
{
    test::TempFolder home;
    const std::string h = home.path().string();
    auto environment = Environment({{"HOME", h}});
    // Asked before the loop writes user-dirs.dirs, so this is the fallback.
    EXPECT_EQ(DocumentsFolder(environment), h + "/Documents/");

    struct Case {
        std::string file;
        std::string folder;
    };
    // The last of two entries wins, $HOME counts only as a whole name, and the result ends in one
    // slash.
    const Case cases[] = {
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         h + "/Dokumente/"},
        {"XDG_DOCUMENTS_DIR=\"/data/my docs/\"\n", "/data/my docs/"},
        {"XDG_DOCUMENTS_DIR=\"/a\"\nXDG_DOCUMENTS_DIR=\"/b\"\n", "/b/"},
        {"XDG_DOCUMENTS_DIR=\"/with \\\"quote\\\"\"\n", "/with \"quote\"/"},
        {"XDG_DOCUMENTS_DIR=\"relative\"\n", h + "/Documents/"},
        {"XDG_DOCUMENTS_DIR=\"$HOMEWORK\"\n", h + "/Documents/"},
        {"XDG_DOCUMENTS_DIR=\"/unclosed\n", h + "/Documents/"},
    };
    for (const Case& c : cases) {
        home.write(".config/user-dirs.dirs", c.file);
        EXPECT_EQ(DocumentsFolder(environment), c.folder) << c.file;
    }
}

}  // namespace
}  // namespace tv82
