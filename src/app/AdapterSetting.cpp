/*
 * Looks the key up afresh on each call and turns every kind of failure into the same empty string,
 * so a caller cannot tell a missing file from a missing key.
 */
#include "app/AdapterSetting.h"

#include "storage/ProfileFile.h"
#include "storage/TextFile.h"

namespace tv82 {

std::string AdapterLibrarySetting(const StorageLocations& locations)
{
    if (locations.settingsFile.empty()) return {};
    TextFileRead file = ReadTextFile(locations.settingsFile, textfile::SettingsFile);
    if (!file.found || file.error) return {};
    return ProfileFile(std::move(file.lines)).read("Link", "adapterlibrary").value_or(std::string());
}

}  // namespace tv82
