/*
 * Counts wrong entries up to a timed lock and works out the seconds left of it.
 */
#include "service/EntryLockout.h"

namespace tv82 {

namespace {
constexpr int64_t NsPerSecond = 1'000'000'000;
}

int64_t EntryLockout::remainingSeconds(int64_t nowNs) const
{
    if (!locked(nowNs)) return 0;
    // 1 ns left gives 1, as does exactly one second.
    return (lockedUntilNs_ - nowNs + NsPerSecond - 1) / NsPerSecond;
}

bool EntryLockout::wrongEntry(int64_t nowNs)
{
    if (++wrongEntries_ < WrongEntriesAllowed) return false;
    wrongEntries_ = 0;
    lockedUntilNs_ = nowNs + LockSeconds * NsPerSecond;
    return true;
}

}  // namespace tv82
