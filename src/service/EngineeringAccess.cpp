#include "service/EngineeringAccess.h"

#include <exception>
#include <string>

#include "app/Core.h"
#include "service/EngineeringPasswordSetting.h"
#include "service/EngineeringTests.h"

namespace tv82 {

void EngineeringAccess::Label14MouseUp()
{
    if (core_.run.runInProgress) return;
    core_.surface.setVisible(access::Panel, true);
}

std::optional<bool> EngineeringAccess::entryMatches()
{
    const StoredPassword stored = ReadEngineeringPassword(core_.storageLocations.settingsFile);
    if (!stored.hash) {
        core_.operatorBox.warning(stored.problem);
        return std::nullopt;
    }
    try {
        return EngineeringPasswordMatches(core_.surface.text(access::Entry), *stored.hash);
    } catch (const std::exception& error) {
        core_.operatorBox.warning(error.what());
        return std::nullopt;
    }
}

void EngineeringAccess::Button8Click()
{
    if (core_.run.runInProgress) return;
    core_.surface.setVisible(access::Panel, false);
    const int64_t nowNs = core_.clock.monotonicNanoseconds();
    if (lockout_.locked(nowNs)) {
        core_.operatorBox.warning("Engineering access is locked for another " +
                                  std::to_string(lockout_.remainingSeconds(nowNs)) + " s.");
        return;
    }
    const std::optional<bool> matches = entryMatches();
    if (!matches) return;
    if (!*matches) {
        if (lockout_.wrongEntry(nowNs))
            core_.operatorBox.warning("Three wrong passwords: engineering access is locked for " +
                                      std::to_string(EntryLockout::LockSeconds) + " s.");
        return;
    }
    lockout_.rightEntry();
    // The password does not stay in the field for the next one to use.
    core_.surface.setText(access::Entry, "");
    engineering_.Opening();
    windows_.showModal(testform::Window);
}

}  // namespace tv82
