/*
 * Builds a core on the fake clock and the simulated instrument and works it through the screen's
 * controls. Connect comes first; the setup helpers then fill in fields and call the panel's
 * validation, as nothing is validated by typing alone. Events are hung on the pump, so they fire
 * while a run is going on, and the frames written are handed out piece by piece through a moving
 * mark.
 */
#include "RunBench.h"

#include <algorithm>

#include "run/ModulationChoices.h"
#include "run/RunControls.h"

namespace tv82::test {

RunBench::RunBench(const usbi2cio::SimProfile& profile)
    : adapter(clock, profile), core(adapter, clock, pump, op, surface)
{
    core.runs.beep = [this] { ++beeps; };
    core.runs.redrawDisplays = [this] { ++redraws; };
}

void RunBench::Connect()
{
    core.session.instrumentHandle = adapter.OpenDeviceInstance("UsbI2cIo", 0);
    adapter.ConfigIoPorts(static_cast<uint32_t>(core.session.instrumentHandle), 0xF00FC);
    core.link.instrumentPresent = true;
    core.session.startupDone = true;
    surface.setEnabled(runcontrol::MonitorTimer, false);
    core.commands.RequestCalibrationData();
    core.setupPanel.UpdateTestTypeControls();
    // This drops the frames of the connection, so a test's first Sent() begins with its own.
    Sent();
}

void RunBench::Standard(const std::string& startMHz, const std::string& finishMHz,
                        const std::string& stepPercent, const std::string& levelVolts,
                        const std::string& dwellSeconds)
{
    core.setup.testmode = testmode::Standard;
    surface.setText("Edit2", startMHz);
    surface.setText("Edit4", finishMHz);
    surface.setText("Stepedit", stepPercent);
    surface.setText("Edit5", levelVolts);
    surface.setText("Edit7", dwellSeconds);
    core.setupPanel.ValidateStandard();
    core.setupPanel.EstimateTime();
}

void RunBench::Custom(const std::vector<std::pair<std::string, std::string>>& rows,
                      const std::string& stepPercent, const std::string& dwellSeconds)
{
    core.setup.testmode = testmode::Custom;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The first pair goes into grid row 1; row 0 is left alone.
        surface.setCell("StringGrid1", 0, static_cast<int>(i + 1), rows[i].first);
        surface.setCell("StringGrid1", 1, static_cast<int>(i + 1), rows[i].second);
    }
    surface.setText("Edit1", stepPercent);
    surface.setText("Edit3", dwellSeconds);
    surface.setText("Edit5", "5");
    core.setupPanel.ValidateCustom();
}

void RunBench::EutStatus(int index)
{
    surface.setItemIndex(runcontrol::EutStatusGroup, index);
    core.eut.EUTstatusClick();
}

void RunBench::EutPrompt(int index)
{
    surface.setItemIndex(runcontrol::EutPromptGroup, index);
    core.eut.EUTpromptClick();
}

void RunBench::Modulation(int index)
{
    // One choice at most is checked. An index outside the list clears them all.
    for (size_t i = 0; i < ModulationChoiceControls.size(); ++i)
        surface.setChecked(ModulationChoiceControls[i], static_cast<int>(i) == index);
    core.eut.ModulationClick();
}

void RunBench::When(std::function<bool()> condition, std::function<void()> event)
{
    // The flag is shared because a std::function may be copied, and every copy has to see that the
    // event has fired.
    auto done = std::make_shared<bool>(false);
    pump.always([condition = std::move(condition), event = std::move(event), done] {
        // The flag is set before the event runs. An event that pumps again would otherwise start
        // itself a second time.
        if (*done || !condition()) return;
        *done = true;
        event();
    });
}

void RunBench::OnFirst(RunState state, std::function<void()> event)
{
    When([this, state] { return core.run.runState == state; }, std::move(event));
}

void RunBench::ShortPreScan()
{
    Standard("10", "11", "5", "10", "1");
    core.runs.button2click();
    // The messages and frames of the pre-scan are dropped, so a test sees only what follows it.
    op.clear();
    Sent();
}

std::vector<std::string> RunBench::Sent()
{
    const std::vector<std::string>& frames = adapter.writes();
    std::vector<std::string> recent(frames.begin() + static_cast<long>(seen_), frames.end());
    seen_ = frames.size();
    return recent;
}

int RunBench::Count(const std::vector<std::string>& frames, const std::string& frame) const
{
    return static_cast<int>(std::count(frames.begin(), frames.end(), frame));
}

}  // namespace tv82::test
