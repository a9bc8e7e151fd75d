// The file and settings commands on the program's own records: what the windows, the
// runner and the tests call with the whole program at hand.
#pragma once

#include <optional>
#include <string>

#include "display/DisplayDialogs.h"
#include "files/DocumentScope.h"
#include "files/ShowLoadedSettings.h"
#include "reports/ReportDocument.h"
#include "storage/FileError.h"
#include "storage/LineReader.h"
#include "storage/SettingsFile.h"

namespace tv82 {

class Core;

SettingsScope SettingsScopeOf(Core& core);
SettingsOnScreen SettingsOnScreenOf(Core& core);
void LoadSettings(Core& core);
bool SaveSettings(Core& core);

// The records a report prints.
ReportRecords ReportRecordsOf(const Core& core);

// The records the display's dialogs edit and show.
DisplayDialogRecords DisplayDialogRecordsOf(Core& core);

DocumentScope DocumentScopeOf(Core& core);
void ReadSetupBlock(Core& core, LineReader& in);
void LoadSetupFile(Core& core, const std::string& path);
bool ReadSetupFile(Core& core, const std::string& path);
bool WriteSetupFile(Core& core, const std::string& path);
bool ReadResultsFile(Core& core, const std::string& path);
void LoadResults(Core& core, LineReader& in);
bool ReadResults(Core& core, LineReader& in);
std::optional<FileError> SaveResultsFile(Core& core, const std::string& path);
bool WriteResultsFile(Core& core, const std::string& path);
void LoadPreScanFile(Core& core, const std::string& path);
void LoadPreScan(Core& core, LineReader& in);
bool ReadPreScan(Core& core, LineReader& in);
bool ReadPreScanFile(Core& core, const std::string& path);
std::optional<FileError> SavePreScanFile(Core& core, const std::string& path);
bool WritePreScanFile(Core& core, const std::string& path);

}  // namespace tv82
