/*
 * Builds a short-lived Core on fake ports, drives its setup panel from a SetupSpec and hands the
 * result to a writer passed in as a callable. The order matters: settings are loaded first, then
 * the mode is selected, the fields are filled and validated, and only then are the direct changes
 * made and the file written. The two public functions differ only in that last step.
 */
#include "support/SetupFileWriter.h"

#include <stdexcept>

#include "app/Core.h"
#include "app/CoreScopes.h"
#include "files/SetupFiles.h"
#include "storage/SettingsFile.h"
#include "support/FakeClock.h"
#include "support/FakePump.h"
#include "support/NoDeviceAdapter.h"
#include "support/ScriptedOperator.h"

namespace tv82::test {

namespace {

// A program with the setup typed in and validated; `write` saves what it needs.
template <typename Write>
std::string WriteWithSetup(const std::filesystem::path& folder, const std::string& name,
                           const SetupSpec& spec, Write write)
{
    // The ports are declared before the Core built on them, so they are also destroyed after it.
    FakeClock clock;
    FakePump pump(clock);
    ScriptedOperator op;
    Surface surface;
    NoDeviceAdapter adapter;
    Core core(adapter, clock, pump, op, surface);
    // The settings' defaults: channel names, thresholds, the custom table.
    core.storageLocations = {folder / "writer" / "TV82.INI", (folder / "writer").string() + "/"};
    LoadSettings(core);

    // SelectMode takes no argument, so the mode has to be in the setup before the call.
    core.setup.testmode = spec.mode;
    core.setupPanel.SelectMode();
    if (spec.mode == testmode::Custom) {
        // The rows given, and the rest of the grid emptied.
        for (size_t i = 0; i < CustomEntries; ++i) {
            // Grid rows count from 1: with two rows given, i = 0 and 1 fill rows 1 and 2, and the
            // later rows are blanked. Rows beyond CustomEntries are ignored.
            const bool given = i < spec.customRows.size();
            surface.setCell("StringGrid1", 0, static_cast<int>(i + 1), given ? spec.customRows[i].first : "");
            surface.setCell("StringGrid1", 1, static_cast<int>(i + 1),
                            given ? spec.customRows[i].second : "");
        }
        surface.setText("Edit1", spec.step);
        surface.setText("Edit3", spec.dwell);
        core.setupPanel.ValidateCustom();
    } else {
        surface.setText("Edit2", spec.start);
        surface.setText("Edit4", spec.finish);
        surface.setText("Stepedit", spec.step);
        surface.setText("Edit5", spec.level);
        surface.setText("Edit7", spec.dwell);
        core.setupPanel.ValidateStandard();
    }
    // Leaving a field also brings the time estimate up to date.
    core.setupPanel.EstimateTime();
    core.setup.statusindex = spec.eutStatus;
    core.setup.promptindex = spec.eutPrompt;
    // Runs after validation and the estimate, so its values reach the writer as they are, and it
    // can also override the two indexes set just above.
    if (spec.afterwards) spec.afterwards(core.setup);

    const std::string path = (folder / name).string();
    if (!write(core, path)) throw std::runtime_error("cannot write " + path);
    return path;
}

}  // namespace

std::string WriteSetupFile(const std::filesystem::path& folder, const std::string& name,
                           const SetupSpec& spec)
{
    // The qualified name selects the program's own writer rather than this function of the same
    // name.
    return WriteWithSetup(folder, name, spec, [](Core& core, const std::string& path) {
        return tv82::WriteSetupFile(core, path);
    });
}

std::string WritePreScanFile(const std::filesystem::path& folder, const std::string& name,
                             const SetupSpec& spec, const std::vector<PreScanEntry>& entries)
{
    return WriteWithSetup(folder, name, spec, [&entries](Core& core, const std::string& path) {
        // Entries are stored from index 1, so entries[0] goes to preScan[1] and the count equals
        // the last index used.
        for (size_t i = 0; i < entries.size(); ++i) core.preScan[static_cast<int>(i + 1)] = entries[i];
        core.preScan.preScanCount = static_cast<uint16_t>(entries.size());
        // Copied after `afterwards` has run, so a mode changed there is carried into the pre-scan
        // mode as well.
        core.setup.prescanmode = core.setup.testmode;
        return tv82::WritePreScanFile(core, path);
    });
}

}  // namespace tv82::test
