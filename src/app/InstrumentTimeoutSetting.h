// How long a run waits on an instrument that has stopped answering before it ends:
// key "instrumenttimeout" of section "Link" of the settings file, in whole seconds. An
// installation setting, like the adapter library's; the program never writes it.
#pragma once

#include <cstdint>

#include "storage/StorageLocations.h"

namespace tv82 {

class Operator;

inline constexpr int32_t ShortestInstrumentTimeoutSeconds = 1;
inline constexpr int32_t LongestInstrumentTimeoutSeconds = 3600;

// The setting, or the default (30 s) when the file, the section or the key is missing.
// A value that is not a whole number of seconds from 1 to 3600 is refused with a
// warning and the default is used.
int32_t InstrumentTimeoutSetting(const StorageLocations& locations, Operator& operatorBox);

}  // namespace tv82
