/*
 * Decides by run state whether an EUT check counts, and merges its channel faults into the point's
 * record.
 */
#include "run/PointVerdict.h"

#include <cstddef>

namespace tv82 {

bool CheckCountsForPoint(RunState state)
{
    return state == RunState::StartDwell || state == RunState::Dwelling;
}

void KeepEutVerdict(ResultRecord& record, const std::array<bool, ChannelCount>& channelsInFault)
{
    for (std::size_t i = 0; i < ChannelCount; ++i) {
        // Skipping, instead of storing false, is what preserves earlier faults.
        if (!channelsInFault[i]) continue;
        record.faultedChannels[i] = true;
        record.eutFault = 1;
    }
}

}  // namespace tv82
