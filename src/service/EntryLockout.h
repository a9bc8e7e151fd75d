// Three wrong password entries in a row lock the entry for 30 seconds, so the password
// cannot be guessed at the speed of a script. Times are monotonic nanoseconds.
#pragma once

#include <cstdint>
#include <limits>

namespace tv82 {

class EntryLockout {
public:
    static constexpr int WrongEntriesAllowed = 3;
    static constexpr int64_t LockSeconds = 30;

    bool locked(int64_t nowNs) const { return nowNs < lockedUntilNs_; }
    // Whole seconds left, rounded up; 0 when not locked.
    int64_t remainingSeconds(int64_t nowNs) const;
    // Counts a wrong entry; true when it is the one that locks.
    bool wrongEntry(int64_t nowNs);
    void rightEntry() { wrongEntries_ = 0; }

private:
    int wrongEntries_ = 0;
    int64_t lockedUntilNs_ = std::numeric_limits<int64_t>::min();
};

}  // namespace tv82
