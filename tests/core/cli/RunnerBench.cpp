#include "RunnerBench.h"

#include <algorithm>

#include "app/Core.h"
#include "cli/HeadlessRunner.h"
#include "cli/RunnerConsole.h"
#include "storage/SettingsFile.h"
#include "storage/SetupFiles.h"
#include "support/NoDeviceAdapter.h"
#include "support/ScriptedOperator.h"

namespace tv82::test {

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::string WriteSetupFile(const TempFolder& folder, const std::string& name, const SetupSpec& spec)
{
    FakeClock clock;
    FakePump pump(clock);
    ScriptedOperator op;
    Surface surface;
    NoDeviceAdapter adapter;
    Core core(adapter, clock, pump, op, surface);
    // The settings' defaults: channel names, thresholds, the custom table.
    core.storageLocations = {folder.path() / "writer" / "TV82.INI", folder.folder() + "writer/"};
    LoadSettings(core);

    core.setup.testmode = spec.mode;
    core.setupPanel.SelectMode();
    if (spec.mode == testmode::Custom) {
        // The rows given, and the rest of the grid emptied.
        for (size_t i = 0; i < CustomEntries; ++i) {
            const bool given = i < spec.customRows.size();
            surface.setCell("StringGrid1", 0, static_cast<int>(i + 1), given ? spec.customRows[i].first : "");
            surface.setCell("StringGrid1", 1, static_cast<int>(i + 1), given ? spec.customRows[i].second : "");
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
    core.setup.statusindex = spec.eutStatus;
    core.setup.promptindex = spec.eutPrompt;
    if (spec.afterwards) spec.afterwards(core.setup);
    const std::string path = (folder.path() / name).string();
    EXPECT_TRUE(tv82::WriteSetupFile(core, path));
    return path;
}

RunnerBench::RunnerBench(const std::string& profile) : adapter(clock, profile)
{
    folder.write("results/.keep", "");
    folder.write("data/.keep", "");
    settingsFile = folder
                       .write("TV82.INI", "[Data]\r\nresultspath=" + folder.folder() + "results/\r\nuserdatapath=" +
                                              folder.folder() + "data/\r\n")
                       .string();
}

std::string RunnerBench::Setup(const SetupSpec& spec, const std::string& name)
{
    return WriteSetupFile(folder, name, spec);
}

int RunnerBench::Run(cli::RunnerOptions options)
{
    if (options.settingsFile.empty()) options.settingsFile = settingsFile;
    cli::RunnerConsole console(out, err, false);
    cli::RunnerPorts ports{adapter, clock, pump, {options.settingsFile, folder.folder() + "Documents/"}, ""};
    cli::HeadlessRunner runner(options, ports, console);
    runner.interrupted = interrupted;
    core = &runner.core();
    const int status = runner.Run();
    core = nullptr;
    return status;
}

std::vector<std::string> RunnerBench::OutLines() const { return Lines(out.str()); }

std::vector<std::string> RunnerBench::ErrLines() const { return Lines(err.str()); }

bool RunnerBench::ErrHas(const std::string& line) const
{
    const std::vector<std::string> lines = ErrLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::vector<std::string> RunnerBench::ResultRows(const std::string& resultsFile) const
{
    const std::vector<std::string> lines = Lines(TempFolder::read(resultsFile));
    auto finish = std::find(lines.begin(), lines.end(), "finish");
    if (finish == lines.end() || finish + 1 == lines.end()) return {};
    return std::vector<std::string>(finish + 2, lines.end());
}

}  // namespace tv82::test
