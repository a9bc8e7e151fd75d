// The guard that lets only one copy of the program run per user: an exclusive lock
// on a lock file named after "TV82_IC" in the user's runtime folder. The system drops
// the lock when the process ends in any way, so a crashed copy never leaves it stuck.
#pragma once

#include <string>

namespace tv82 {

class Operator;

inline constexpr const char* InstanceGuardName = "TV82_IC";
inline constexpr const char* AnotherCopyRunningText = "Another Copy of TAL-8-2 is Already Running";

// $XDG_RUNTIME_DIR/TV82_IC.lock, else /tmp/TV82_IC-<uid>.lock.
std::string InstanceLockPath();

class InstanceGuard {
public:
    explicit InstanceGuard(std::string lockPath = InstanceLockPath());
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    // True when this copy now holds the lock (or already did); false when another
    // copy holds it or the lock file cannot be opened or locked.
    bool acquire();
    bool held() const { return fd_ >= 0; }

    // Why the last acquire failed, as the operator is told: "Another Copy of TAL-8-2 is
    // Already Running" when another copy holds the lock, else what is wrong with the
    // lock file (a folder in its place, no permission) and what to do about it.
    const std::string& refusal() const { return refusal_; }
    bool anotherCopyRunning() const { return refusal_ == AnotherCopyRunningText; }

private:
    void refuse(const std::string& problem);

    std::string path_;
    int fd_ = -1;
    std::string refusal_;
};

// Takes the guard for this copy; when it cannot be taken, shows the guard's refusal as
// a warning and returns false.
bool ClaimSingleInstance(InstanceGuard& guard, Operator& operatorBox);

}  // namespace tv82
