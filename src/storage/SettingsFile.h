// Loading and saving the settings file: every setting the operator keeps between
// sessions, key by key in a fixed order, with the defaults of missing keys and the
// two working folders created when missing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ports/Operator.h"
#include "records/CdnLists.h"
#include "records/EutChannels.h"
#include "records/SetupLimits.h"
#include "records/SystemSettings.h"
#include "records/TestSetup.h"
#include "storage/ProfileFile.h"
#include "storage/StorageLocations.h"

namespace tv82 {

// The records the settings file fills and the ports a load or save reaches.
struct SettingsScope {
    SystemSettings& settings;
    TestSetup& setup;
    EutChannels& ansettings;
    uint8_t& ActiveChannelBits;
    CdnList& StandardCdnList;
    CdnList& EnhancedCdnList;
    const StorageLocations& locations;
    Operator& operatorBox;
    // The ranges the test parameters must lie in, as on the setup panel.
    SetupLimits limits{DefaultMinFrequencyMHz, MaxLevelVolts};
};

// Reads every key into the records, using the default of each key that is missing or
// does not parse; a value its field cannot hold, or a test parameter the setup panel
// would refuse, is refused with a warning naming the key and its default used. Lines
// that are no setting (ProfileFile::linesThatAreNotSettings) are named in one warning,
// and the keys of every other line are read. Creates the working folders, and marks
// the settings as read.
// Throws std::logic_error when the storage locations have not been set.
void LoadSettings(const SettingsScope& scope);

// How a load finds and creates the working folders the file names.
struct FolderAccess {
    std::function<bool(const std::string& folder)> exists;
    std::function<void(const std::string& folder)> create;  // failures are not reported
};
FolderAccess FileSystemFolders();

// LoadSettings on the settings file's bytes already read, reaching the folders through
// `folders`.
void LoadSettingsFromBytes(const SettingsScope& scope, std::string_view bytes, const FolderAccess& folders);

// Recounts the channel-active bits, then writes every key in the save order, keeping every other line of the
// file, and replaces the file in one step. Before the settings have been read nothing is written (the
// operator's file would be replaced by the program's defaults), and false is returned. Returns false, after a
// warning saying why, when the file could not be read or written; the previous file is then left as it was.
// Throws std::logic_error when the storage locations have not been set.
bool SaveSettings(const SettingsScope& scope);

// The keys a save writes, into the file's lines held in `file`.
void WriteSettingsKeys(const SettingsScope& scope, ProfileFile& file);

}  // namespace tv82
