// A point's EUT verdict: every check from the start of its dwell to the point's end
// counts, and a fault seen by any of them stays with the point. An EUT that fails for a
// moment and recovers before the dwell is over has still failed under stress.
#pragma once

#include <array>

#include "records/RunRecords.h"

namespace tv82 {

// Whether an EUT check made in this run state belongs to the point being filled: only
// while it dwells. Checks while a point settles, during a pre-scan or between runs belong
// to no point.
bool CheckCountsForPoint(RunState state);

// Adds one check's findings (channels A..D in fault) to the point's record.
void KeepEutVerdict(ResultRecord& record, const std::array<bool, ChannelCount>& channelsInFault);

}  // namespace tv82
