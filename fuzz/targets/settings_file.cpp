// The settings file: the load of every key (the working folders it names only looked
// at, never made) and the keys read on their own (adapter library, instrument
// time-out, engineering password).
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzCore.h"
#include "app/AdapterSetting.h"
#include "app/CoreScopes.h"
#include "app/InstrumentTimeoutSetting.h"
#include "service/EngineeringPasswordSetting.h"
#include "storage/SettingsFile.h"

using namespace tv82;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::FreshCore fuzz(0);
    const FolderAccess noFolderMade{[](const std::string&) { return true; }, [](const std::string&) {}};
    LoadSettingsFromBytes(SettingsScopeOf(fuzz->core), fuzz::AsText(data, size), noFolderMade);

    // The keys read on their own read the file itself.
    const std::filesystem::path& settingsFile = fuzz->core.storageLocations.settingsFile;
    std::ofstream(settingsFile, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    AdapterLibrarySetting(fuzz->core.storageLocations);
    InstrumentTimeoutSetting(fuzz->core.storageLocations, fuzz->op);
    ReadEngineeringPassword(settingsFile);
    return 0;
}
