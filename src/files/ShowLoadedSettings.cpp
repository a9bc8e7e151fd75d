/*
 * Puts a thin layer over the storage functions of the same names: each one runs first, then a
 * control is set from the records it leaves behind.
 */
#include "files/ShowLoadedSettings.h"

#include "run/ModulationChoices.h"

namespace tv82 {

namespace {

constexpr const char* EutCaption = "Label4";

void TickModulationChoice(Surface& surface, uint8_t modulation)
{
    if (modulation >= ModulationChoiceControls.size()) return;
    for (size_t i = 0; i < ModulationChoiceControls.size(); ++i)
        surface.setChecked(ModulationChoiceControls[i], i == modulation);
}

}  // namespace

void LoadSettings(const SettingsOnScreen& scope)
{
    // The cast selects the SettingsScope overload; without it this function would call itself
    // without end.
    LoadSettings(static_cast<const SettingsScope&>(scope));
    TickModulationChoice(scope.surface, scope.setup.modulation);
}

bool SaveSettings(const SettingsOnScreen& scope)
{
    const bool saved = SaveSettings(static_cast<const SettingsScope&>(scope));
    if (scope.settings.readFromFile) scope.surface.setEnabled(EutCaption, scope.ActiveChannelBits != 0);
    return saved;
}

}  // namespace tv82
