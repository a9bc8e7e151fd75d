// The settings load and save on the program's own records.
#include "app/Core.h"
#include "storage/SettingsFile.h"

namespace tv82 {

SettingsScope SettingsScopeOf(Core& core)
{
    return SettingsScope{core.settings,          core.setup,           core.ansettings,
                         core.ActiveChannelBits, core.StandardCdnList, core.EnhancedCdnList,
                         core.storageLocations,  core.surface,         core.operatorBox,
                         core.limits};
}

void LoadSettings(Core& core)
{
    LoadSettings(SettingsScopeOf(core));
}

bool SaveSettings(Core& core)
{
    return SaveSettings(SettingsScopeOf(core));
}

}  // namespace tv82
