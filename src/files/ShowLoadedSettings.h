// The settings file as the main window follows it: a load ticks the stored modulation
// choice, a save shows the EUT caption enabled while a channel is active.
#pragma once

#include <cstdint>

#include "ports/Surface.h"
#include "storage/SettingsFile.h"

namespace tv82 {

struct SettingsOnScreen : SettingsScope {
    Surface& surface;
};

// LoadSettings, then the modulation choice of the loaded setup ticked (a value with no
// choice of its own leaves the choices as they are).
void LoadSettings(const SettingsOnScreen& scope);

// SaveSettings; once the settings have been read (a save recounts the channel bits
// then), the EUT caption (Label4) is enabled while a channel is active.
bool SaveSettings(const SettingsOnScreen& scope);

}  // namespace tv82
