// The settings file's save: whatever a load takes, a save writes as keys that load back
// to the same records, so a second save writes the same text. (Apart from the load
// target: every save writes some 250 keys, which makes this one slow.)
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCore.h"
#include "app/CoreScopes.h"
#include "storage/ProfileFile.h"
#include "storage/SettingsFile.h"
#include "storage/TextFile.h"

using namespace tv82;

namespace {

const FolderAccess NoFolderMade{[](const std::string&) { return true; }, [](const std::string&) {}};

std::string SavedText(Core& core)
{
    ProfileFile file;
    WriteSettingsKeys(SettingsScopeOf(core), file);
    return JoinLinesCrLf(file.lines());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::FreshCore first(0);
    LoadSettingsFromBytes(SettingsScopeOf(first->core), fuzz::AsText(data, size), NoFolderMade);
    const std::string saved = SavedText(first->core);
    fuzz::FreshCore second(1);
    LoadSettingsFromBytes(SettingsScopeOf(second->core), saved, NoFolderMade);
    if (SavedText(second->core) != saved) fuzz::Finding("saved settings do not load back the same");
    return 0;
}
