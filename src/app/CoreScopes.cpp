/*
 * Lets callers that hold a whole Core use the settings, report, display and document functions,
 * which take narrower bundles of records. The functions ending in Of gather the members that one
 * group of functions needs. The commands build such a bundle anew for each call and pass it to the
 * overload of the same name, chosen by the type of the first argument. Nothing is kept here
 * between calls.
 */
#include "app/CoreScopes.h"

#include "app/CalibrationOfCore.h"
#include "app/Core.h"
#include "files/SetupFiles.h"

namespace tv82 {

SettingsScope SettingsScopeOf(Core& core)
{
    // The values are matched by position. StandardCdnList and EnhancedCdnList have the same type,
    // so swapping them would still compile and would mix up the two lists.
    return SettingsScope{core.settings,          core.setup,           core.ansettings,
                         core.ActiveChannelBits, core.StandardCdnList, core.EnhancedCdnList,
                         core.storageLocations,  core.operatorBox,     core.limits};
}

// Adds the surface to the settings scope, for the functions that need the screen as well as the
// records.
SettingsOnScreen SettingsOnScreenOf(Core& core)
{
    return SettingsOnScreen{SettingsScopeOf(core), core.surface};
}

void LoadSettings(Core& core)
{
    LoadSettings(SettingsOnScreenOf(core));
}

bool SaveSettings(Core& core)
{
    return SaveSettings(SettingsOnScreenOf(core));
}

// Takes the Core as const, unlike the other bundles here. Of the two result tables it passes on
// the sweep's, not that of single results.
ReportRecords ReportRecordsOf(const Core& core)
{
    return ReportRecords{core.SweepResults,      core.targetline,        core.setup,
                         core.resultsFile.title, core.session.clockText, core.resultsFile.resultnotes};
}

DisplayDialogRecords DisplayDialogRecordsOf(Core& core)
{
    return DisplayDialogRecords{core.settings, core.ansettings, core.session.windowTitle,
                                InformationRecords{core.resultsFile.title, core.resultsFile.resultnotes,
                                                   core.setup.testtype, core.transducer}};
}

DocumentScope DocumentScopeOf(Core& core)
{
    // Loading a CDN goes in as a callback, so the document functions can ask for one by file name
    // without being given the Core. The lambda holds the Core by reference, so a scope that is
    // kept must not outlive it.
    return DocumentScope{
        core.setup,        core.targetline,
        core.ansettings,   core.SweepResults,
        core.currentPoint, core.preScan,
        core.resultsFile,  core.limits,
        core.session,      [&core](const std::string& cdnfile) { return LoadCdn(core, cdnfile); },
        core.setupPanel,   core.runs,
        core.journal,      core.surface,
        core.operatorBox};
}

void ReadSetupBlock(Core& core, LineReader& in)
{
    ReadSetupBlock(DocumentScopeOf(core), in);
}
// Returns nothing, so a caller that needs an outcome to act on has to use ReadSetupFile, which
// returns a bool.
void LoadSetupFile(Core& core, const std::string& path)
{
    LoadSetupFile(DocumentScopeOf(core), path);
}
bool ReadSetupFile(Core& core, const std::string& path)
{
    return ReadSetupFile(DocumentScopeOf(core), path);
}
bool WriteSetupFile(Core& core, const std::string& path)
{
    return WriteSetupFile(DocumentScopeOf(core), path);
}
bool ReadResultsFile(Core& core, const std::string& path)
{
    return ReadResultsFile(DocumentScopeOf(core), path);
}
void LoadResults(Core& core, LineReader& in)
{
    LoadResults(DocumentScopeOf(core), in);
}
bool ReadResults(Core& core, LineReader& in)
{
    return ReadResults(DocumentScopeOf(core), in);
}
// The optional tests true in a condition when it holds an error, so it must not be read as a
// success flag.
std::optional<FileError> SaveResultsFile(Core& core, const std::string& path)
{
    return SaveResultsFile(DocumentScopeOf(core), path);
}
bool WriteResultsFile(Core& core, const std::string& path)
{
    return WriteResultsFile(DocumentScopeOf(core), path);
}
void LoadPreScanFile(Core& core, const std::string& path)
{
    LoadPreScanFile(DocumentScopeOf(core), path);
}
void LoadPreScan(Core& core, LineReader& in)
{
    LoadPreScan(DocumentScopeOf(core), in);
}
bool ReadPreScan(Core& core, LineReader& in)
{
    return ReadPreScan(DocumentScopeOf(core), in);
}
bool ReadPreScanFile(Core& core, const std::string& path)
{
    return ReadPreScanFile(DocumentScopeOf(core), path);
}
std::optional<FileError> SavePreScanFile(Core& core, const std::string& path)
{
    return SavePreScanFile(DocumentScopeOf(core), path);
}
bool WritePreScanFile(Core& core, const std::string& path)
{
    return WritePreScanFile(DocumentScopeOf(core), path);
}

}  // namespace tv82
