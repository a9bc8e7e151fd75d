#include "run/RunWatchdog.h"

#include <algorithm>

namespace tv82 {

namespace {

// The states in which a point is being set up or levelled: none of them lasts long
// with an instrument that works. A dwell may last as long as the operator wants.
bool SettingUpPoint(RunState state)
{
    return state >= RunState::Starting && state <= RunState::Measure;
}

}  // namespace

void RunWatchdog::Start(int64_t nowNs, int64_t limitNs)
{
    limitNs_ = limitNs;
    startNs_ = nowNs;
    stateSinceNs_ = nowNs;
    state_ = RunState::Idle;
}

bool RunWatchdog::Expired(RunState state, int64_t lastReplyNs, int64_t lastBoxClosedNs, int64_t nowNs)
{
    if (state != state_) {
        state_ = state;
        stateSinceNs_ = nowNs;
    }
    if (state == RunState::Idle || state == RunState::Ending) return false;
    const int64_t heldUntilNs = std::max(startNs_, lastBoxClosedNs);
    const bool silent = nowNs - std::max(heldUntilNs, lastReplyNs) > limitNs_;
    const bool stuck = SettingUpPoint(state) && nowNs - std::max(heldUntilNs, stateSinceNs_) > limitNs_;
    return silent || stuck;
}

}  // namespace tv82
