// The instrument's state on the main window: the status byte, the status lamps,
// the periodic status poll, and the request-and-poll operations for status and
// measurements.
#include "app/Core.h"
#include "link/Protocol.h"
#include "records/Colours.h"
#include "run/ReplyDecoder.h"
#include "run/StatusControls.h"

namespace tv82 {

using namespace protocol;

// Keeps the main window and the run in step with the instrument's status. A status byte sets the
// amplifier lamps and the levelling flag and can mark a run for ending; the other lamps follow the
// run state instead. The two request methods share one pattern: clear the "seen" flag, send the
// command, then wait in short steps until the decoder raises the flag or the tries run out. The
// timer handler polls the status only outside a run's active states.
void ReplyDecoder::ApplyStatusByte(uint8_t status)
{
    Surface& surface = core_.surface;
    surface.setEnabled(control::StatusTimer, false);
    const int32_t mode = core_.setup.pafaultmode;
    // Only modes 1 and 2 act on the fault bit. In other modes a fault neither colours a lamp nor
    // stops a run.
    if (mode == 1 || mode == 2) {
        if (status & StatusAmplifierFault) {
            surface.setColour(control::AmplifierLamp, colour::Red);
            surface.setColour(control::EngineeringAmplifierLamp, colour::Red);
            // This only marks the run. The run loop finds the Ending state on its way round and
            // does the switching off, with the reason stored here.
            if (core_.run.runActive) {
                core_.run.stopRequested = true;
                core_.run.runState = RunState::Ending;
                core_.run.endReason = endreason::AmplifierFault;
            }
        } else {
            surface.setColour(control::AmplifierLamp, colour::ButtonFace);
            surface.setColour(control::EngineeringAmplifierLamp, colour::Lime);
        }
    } else {
        surface.setColour(control::AmplifierLamp, colour::ButtonFace);
    }
    // Taken from the byte in every fault mode, even when the same byte has just marked the run for
    // ending.
    core_.run.levelling = (status & StatusLevelling) != 0;
    surface.setEnabled(control::StatusTimer, true);
}

void ReplyDecoder::UpdateStatusLamps()
{
    Surface& surface = core_.surface;
    // Without an instrument only the hardware lamp changes; the others keep their last colours.
    if (!core_.link.instrumentPresent) {
        surface.setColour(control::HardwareLamp, colour::Red);
        return;
    }
    surface.setColour(control::HardwareLamp, colour::ButtonFace);

    constexpr uint32_t off = colour::ButtonFace;
    switch (core_.run.runState) {
        case RunState::Idle:
        case RunState::Ending:
            surface.setColour(control::ReadyLamp, colour::Lime);
            surface.setColour(control::RunningLamp, off);
            surface.setColour(control::SettlingLamp, off);
            surface.setColour(control::ModulationLamp, off);
            surface.setColour(control::StandbyLamp, colour::Lime);
            surface.setColour(control::EutPromptLamp, off);
            break;
        case RunState::Starting:
        case RunState::NextPoint:
        case RunState::Settling:
        case RunState::ReadDrive:
        case RunState::Measure:
            surface.setColour(control::ReadyLamp, off);
            surface.setColour(control::RunningLamp, off);
            surface.setColour(control::SettlingLamp, colour::Blue);
            surface.setColour(control::ModulationLamp, off);
            surface.setColour(control::StandbyLamp, off);
            surface.setColour(control::EutPromptLamp, off);
            core_.run.promptPulseActive = false;
            break;
        // Modulation, standby and EUT prompt lamps are left untouched during the dwell, unlike in
        // the groups above.
        case RunState::StartDwell:
        case RunState::Dwelling:
            surface.setColour(control::ReadyLamp, off);
            surface.setColour(control::RunningLamp, colour::Lime);
            surface.setColour(control::SettlingLamp, off);
            break;
    }
}

void ReplyDecoder::PollStatus()
{
    // Cleared before sending, so that an earlier reply cannot pass for the answer. Nothing is
    // returned: after the last retry the flag still being false is the only sign of silence.
    core_.status.statusReplySeen = false;
    core_.link.SendCommand(StatusRequest);
    core_.link.WaitClockChanges(StatusFirstReadClockChanges, true);
    core_.link.ReadReplies();
    // Only the first read is ours; a read made by another handler meanwhile may bring the reply.
    for (int i = 0; i < StatusRetries && !core_.status.statusReplySeen; ++i) {
        core_.link.WaitClockChanges(StatusRetryClockChanges, true);
        core_.pump.processEvents();
    }
}

bool ReplyDecoder::RequestAnalogueValues()
{
    core_.status.analogueReplySeen = false;
    core_.link.SendCommand(MeasurementGetData);
    int round = 1;
    for (; round <= AnalogueRounds; ++round) {
        core_.link.WaitClockChanges(AnalogueRoundClockChanges, true);
        core_.pump.processEvents();
        core_.link.ReadReplies();
        if (core_.status.analogueReplySeen) break;
    }
    // The round number survives the loop and tells how late the reply was. One seen after
    // AnalogueInTimeRounds yields false, although its values have already been stored; with no
    // reply at all, round ends at AnalogueRounds + 1.
    if (core_.status.analogueReplySeen && round <= AnalogueInTimeRounds) {
        core_.monitor.UpdateChannelLamps();
        return true;
    }
    return false;
}

void ReplyDecoder::statustimerTimer()
{
    core_.pump.processEvents();
    if (core_.link.diagnosticsLogging) return;
    // Tested after the events are pumped, so a run started by one of them is already seen here and
    // gets no extra status request between its own commands.
    if (core_.run.runState == RunState::Idle || core_.run.runState == RunState::Ending) PollStatus();
}

}  // namespace tv82
