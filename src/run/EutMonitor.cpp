/*
 * Carries the operator's modulation, prompt and halt choices from the panel to the instrument link
 * and the run. The click handlers copy the ticked choices into the setup, where EutPrompt and
 * HaltRequested read theirs. ModulationOn instead reads the ticked button directly, so its frame
 * follows the panel and not the stored index. Modulation and prompt each have a lamp that is
 * recoloured right after the frame it reflects.
 */
#include "run/EutMonitor.h"

#include <array>

#include "app/Core.h"
#include "link/Protocol.h"
#include "run/ModulationChoices.h"
#include "run/RunControls.h"
#include "run/StatusControls.h"

namespace tv82 {

namespace {

// Rows must keep the button order, because the ticked button's index picks the row. A button added
// without a row here would leave null texts and a null frame.
constexpr std::array<ModulationChoice, ModulationChoiceControls.size()> Modulations{{
    {"None", "No Modulation", "01,03,4A,80,04"},
    {"1Hz", "Pulsed Modulation. 100% Depth", "01,03,4A,40,04"},
    {"20Hz", "Pulsed Modulation. 100% Depth", "01,03,4A,20,04"},
    {"200Hz", "Pulsed Modulation. 100% Depth", "01,03,4A,10,04"},
    {"1kHz", "Modulation =80%", "01,03,4A,82,04"},
}};

constexpr uint8_t PulseClockChanges = 5;

// The index of the ticked modulation button; -1 when none is ticked.
int SelectedModulation(const Surface& surface)
{
    for (size_t i = 0; i < ModulationChoiceControls.size(); ++i)
        if (surface.checked(ModulationChoiceControls[i])) return static_cast<int>(i);
    return -1;
}

}  // namespace

const ModulationChoice& ModulationFor(int index)
{
    // The -1 of an unticked group lands on row 0 too, so ModulationOn then sends the "None" frame
    // and the lamp stays in the button colour.
    if (index < 0 || index >= static_cast<int>(Modulations.size())) return Modulations[0];
    return Modulations[static_cast<size_t>(index)];
}

EutMonitor::EutMonitor(Core& core) : core_(core) {}

void EutMonitor::EUTstatusClick()
{
    core_.setup.statusindex = core_.surface.itemIndex(runcontrol::EutStatusGroup);
    // A fault flagged before the click is dropped, so changing to "Halt" stops the run only on a
    // fault flagged afterwards.
    core_.run.eutFaultNow = false;
}

void EutMonitor::EUTpromptClick()
{
    core_.setup.promptindex = core_.surface.itemIndex(runcontrol::EutPromptGroup);
}

void EutMonitor::ModulationClick()
{
    int selected = SelectedModulation(core_.surface);
    if (selected < 0) return;
    ShowModulationChoice();
    core_.setup.modulation = static_cast<uint8_t>(selected);
}

void EutMonitor::ShowModulationChoice()
{
    int selected = SelectedModulation(core_.surface);
    if (selected < 0) return;
    const ModulationChoice& choice = ModulationFor(selected);
    core_.surface.setText(runcontrol::ModulationField, choice.fieldText);
    core_.surface.setText(runcontrol::ModulationDepthText, choice.depthText);
}

void EutMonitor::ModulationOn()
{
    int selected = SelectedModulation(core_.surface);
    core_.link.SendCommand(ModulationFor(selected).frame);
    core_.surface.setColour(control::ModulationLamp, selected > 0 ? colour::Red : colour::ButtonFace);
}

void EutMonitor::ModulationOff()
{
    core_.link.SendCommand(ModulationFor(0).frame);
    core_.surface.setColour(control::ModulationLamp, colour::ButtonFace);
}

void EutMonitor::EutPrompt(bool duringDwell)
{
    const int32_t prompt = core_.setup.promptindex;
    if (duringDwell && prompt == eutprompt::On) {
        core_.link.SendCommand(protocol::OutputOnPromptOn);
        core_.surface.setColour(control::EutPromptLamp, colour::Lime);
        return;
    }
    if (duringDwell && prompt == eutprompt::Pulse) {
        // The dwell calls this on every pass. The flag is raised before the pulse and not lowered
        // here, so later passes return without sending a frame.
        if (core_.run.promptPulseActive) return;
        core_.run.promptPulseActive = true;
        core_.link.SendCommand(protocol::OutputOnPromptOn);
        core_.surface.setColour(control::EutPromptLamp, colour::Lime);
        core_.link.WaitClockChanges(PulseClockChanges, false);
        core_.link.SendCommand(protocol::OutputOn);
        core_.surface.setColour(control::EutPromptLamp, colour::ButtonFace);
        return;
    }
    core_.link.SendCommand(protocol::OutputOn);
    core_.surface.setColour(control::EutPromptLamp, colour::ButtonFace);
}

bool EutMonitor::HaltRequested() const
{
    return core_.run.eutFaultNow && core_.setup.statusindex == eutstatus::Halt;
}

}  // namespace tv82
