/*
 * Decides whether an entry in the hidden panel opens the engineering window. "GO!" checks the
 * lockout first, then the entry against the stored hash, and only a match reaches the modal
 * window. The lockout state lives as long as this object, so wrong entries add up across showings
 * of the panel.
 */
#include "service/EngineeringAccess.h"

#include <exception>
#include <string>

#include "service/EngineeringPasswordSetting.h"
#include "service/EngineeringTests.h"

namespace tv82 {

void EngineeringAccess::Label14MouseUp()
{
    if (run_.runInProgress) return;
    surface_.setVisible(access::Panel, true);
}

std::optional<bool> EngineeringAccess::entryMatches()
{
    // Read afresh for each attempt, so a password changed meanwhile counts at once.
    const StoredPassword stored = ReadEngineeringPassword(storageLocations_.settingsFile);
    if (!stored.hash) {
        operatorBox_.warning(stored.problem);
        return std::nullopt;
    }
    try {
        return EngineeringPasswordMatches(surface_.text(access::Entry), *stored.hash);
    } catch (const std::exception& error) {
        operatorBox_.warning(error.what());
        return std::nullopt;
    }
}

void EngineeringAccess::Button8Click()
{
    if (run_.runInProgress) return;
    surface_.setVisible(access::Panel, false);
    // One clock reading serves both the lock test and the wrong-entry count.
    const int64_t nowNs = clock_.monotonicNanoseconds();
    if (lockout_.locked(nowNs)) {
        operatorBox_.warning("Engineering access is locked for another " +
                             std::to_string(lockout_.remainingSeconds(nowNs)) + " s.");
        return;
    }
    const std::optional<bool> matches = entryMatches();
    // A password that could not be checked counts neither as a wrong entry nor as a right one.
    if (!matches) return;
    if (!*matches) {
        if (lockout_.wrongEntry(nowNs))
            operatorBox_.warning("Three wrong passwords: engineering access is locked for " +
                                 std::to_string(EntryLockout::LockSeconds) + " s.");
        return;
    }
    lockout_.rightEntry();
    // The password does not stay in the field for the next one to use.
    surface_.setText(access::Entry, "");
    // Must precede showModal, so that the window finds the setup already kept and the type
    // switched.
    engineering_.Opening();
    windows_.showModal(testform::Window);
}

}  // namespace tv82
