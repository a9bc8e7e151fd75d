// The one setting read before anything else: which adapter library to load, from
// key "adapterlibrary" of section "Link" of the settings file.
#pragma once

#include <string>

#include "storage/StorageLocations.h"

namespace tv82 {

// Empty when the file, the section or the key is missing or the file cannot be read.
std::string AdapterLibrarySetting(const StorageLocations& locations);

}  // namespace tv82
