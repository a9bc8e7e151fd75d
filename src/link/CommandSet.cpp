#include "link/CommandSet.h"

#include "app/Core.h"
#include "link/FrequencyCommand.h"
#include "link/LevelControlFrame.h"
#include "link/Protocol.h"

namespace tv82 {

using namespace protocol;

CommandSet::CommandSet(Core& core) : core_(core) {}

void CommandSet::SetFrequency(float frequencyMHz)
{
    // During a run the instrument is never sent a frequency outside its range; the run ends instead.
    if (core_.run.runActive && core_.runs.RefuseFrequency(frequencyMHz)) return;
    const FrequencyCheck check = CheckFrequency(frequencyMHz, core_.setup.testmode, core_.limits.minfrequency);
    if (!check.warning.empty()) core_.operatorBox.warning(check.warning);
    if (!check.accepted) {
        if (!check.refusal.empty()) core_.operatorBox.message(check.refusal);
        return;
    }
    const FrequencyFrames frames = FrequencyCommandFrames(frequencyMHz);
    core_.link.SendCommand(frames.band);
    core_.link.WaitClockChanges(BetweenFrequencyFramesClockChanges, true);
    core_.link.SendCommand(frames.word);
    core_.link.WaitClockChanges(BetweenFrequencyFramesClockChanges, true);
    core_.link.SendCommand(frames.apply);
}

void CommandSet::SetLevelControl(uint16_t drive, uint16_t secondWord, uint16_t setpoint)
{
    core_.link.SendCommand(LevelControlFrame(core_.setup.testtype, drive, secondWord, setpoint));
    core_.link.WaitClockChanges(AfterLevelControlClockChanges, true);
}

void CommandSet::SetOutputControl(bool on)
{
    core_.link.SendCommand(on ? OutputOn : OutputOff);
}

bool CommandSet::SafeOutputOff()
{
    for (int attempt = 0; attempt < OutputOffAttempts; ++attempt)
        if (core_.link.SendSafetyCommand(OutputOff)) return true;
    return false;
}

bool CommandSet::SafeZeroOutput()
{
    const bool taken = core_.link.SendSafetyCommand(LevelControlFrame(core_.setup.testtype, 0, 0, 0));
    core_.link.WaitClockChanges(AfterLevelControlClockChanges, true);
    return taken;
}

bool CommandSet::RequestCalibrationData()
{
    core_.status.calibrationReplySeen = false;
    core_.link.SendCommand(InputCalibrationRequest);
    for (int i = 0; i < CalibrationReads; ++i) {
        core_.link.WaitClockChanges(CalibrationReadClockChanges, true);
        core_.link.ReadReplies();
    }
    return core_.status.calibrationReplySeen;
}

}  // namespace tv82
