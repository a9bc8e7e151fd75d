/*
 * Turns instrument requests into hex-text frames and passes them to the link, which writes them
 * and does the waiting. Test type, test mode and lowest frequency are read through references at
 * each call, so later changes to those records take effect. Ordinary commands return no result;
 * the two safety calls report whether the adapter took the frame.
 */
#include "link/CommandSet.h"

#include "link/FrequencyCommand.h"
#include "link/LevelControlFrame.h"
#include "link/Link.h"
#include "link/Protocol.h"
#include "ports/Operator.h"
#include "records/InstrumentStatus.h"
#include "records/RunRecords.h"
#include "records/SetupLimits.h"
#include "records/TestSetup.h"

namespace tv82 {

using namespace protocol;

CommandSet::CommandSet(Link& link, const TestSetup& setup, const RunFlags& run, DivirozoduVtatus& status,
                       const SetupLimits& limits, Operator& operatorBox)
    : link_(link), setup_(setup), run_(run), status_(status), limits_(limits), operatorBox_(operatorBox)
{
}

void CommandSet::SetFrequency(float frequencyMHz)
{
    // The callback must be set before a run is active: calling an empty std::function throws.
    if (run_.runActive && refuseDuringRun(frequencyMHz)) return;
    const FrequencyCheck check = CheckFrequency(frequencyMHz, setup_.testmode, limits_.minfrequency);
    if (!check.warning.empty()) operatorBox_.warning(check.warning);
    if (!check.accepted) {
        if (!check.refusal.empty()) operatorBox_.message(check.refusal);
        return;
    }
    const FrequencyFrames frames = FrequencyCommandFrames(frequencyMHz);
    link_.SendCommand(frames.band);
    // Adds to the 2 clock changes SendCommand waits itself, 4 in all between frames.
    link_.WaitClockChanges(BetweenFrequencyFramesClockChanges, true);
    link_.SendCommand(frames.word);
    link_.WaitClockChanges(BetweenFrequencyFramesClockChanges, true);
    link_.SendCommand(frames.apply);
}

void CommandSet::SetLevelControl(uint16_t drive, uint16_t secondWord, uint16_t setpoint)
{
    link_.SendCommand(LevelControlFrame(setup_.testtype, drive, secondWord, setpoint));
    link_.WaitClockChanges(AfterLevelControlClockChanges, true);
}

void CommandSet::SetOutputControl(bool on)
{
    link_.SendCommand(on ? OutputOn : OutputOff);
}

bool CommandSet::SafeOutputOff()
{
    // Each failed attempt on an open link already includes SendSafetyCommand's wait, which spaces
    // the retries.
    for (int attempt = 0; attempt < OutputOffAttempts; ++attempt)
        if (link_.SendSafetyCommand(OutputOff)) return true;
    return false;
}

bool CommandSet::SafeZeroOutput()
{
    const bool taken = link_.SendSafetyCommand(LevelControlFrame(setup_.testtype, 0, 0, 0));
    link_.WaitClockChanges(AfterLevelControlClockChanges, true);
    return taken;
}

bool CommandSet::RequestCalibrationData()
{
    // Cleared before the request so that a reply to an earlier one cannot count as success.
    status_.calibrationReplySeen = false;
    link_.SendCommand(InputCalibrationRequest);
    // All 4 reads are made even once the reply is seen.
    for (int i = 0; i < CalibrationReads; ++i) {
        link_.WaitClockChanges(CalibrationReadClockChanges, true);
        link_.ReadReplies();
    }
    return status_.calibrationReplySeen;
}

}  // namespace tv82
