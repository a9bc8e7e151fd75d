// Stimulus and verdict while a point dwells: the modulation choice and its frames,
// the EUT prompt output (kept on or pulsed once per point), and the "EUT Status"
// and "EUT Prompt" choices that decide whether an EUT fault halts the run.
#pragma once

#include <cstdint>

namespace tv82 {

class Core;

namespace eutstatus {
inline constexpr int32_t Off = 0;
inline constexpr int32_t Halt = 1;
inline constexpr int32_t Continue = 2;
}  // namespace eutstatus

namespace eutprompt {
inline constexpr int32_t Off = 0;
inline constexpr int32_t Pulse = 1;
inline constexpr int32_t On = 2;
}  // namespace eutprompt

// One modulation choice: what the monitor and the group show, and the code sent.
struct ModulationChoice {
    const char* fieldText;
    const char* depthText;
    const char* frame;
};

// The choice at a modulation index (0 None, 1 1Hz, 2 20Hz, 3 200Hz, 4 1kHz); anything
// else counts as "None".
const ModulationChoice& ModulationFor(int index);

class EutMonitor {
public:
    explicit EutMonitor(Core& core);

    // Radio-group handlers of the setup panel.
    void EUTstatusClick();
    void EUTpromptClick();
    void ModulationClick();
    // The monitor's "Modulation" field and the text under the group follow the ticked
    // choice (after the settings tick one); the stored index is left as it is.
    void ShowModulationChoice();

    void ModulationOn();
    void ModulationOff();
    // With true, during a dwell: prompt on ("On"), or one pulse per point ("Pulse").
    // With false, or with "Off" chosen: prompt off.
    void EutPrompt(bool duringDwell);

    // An EUT fault is present and "EUT Status" says "Halt".
    bool HaltRequested() const;

private:
    Core& core_;
};

}  // namespace tv82
