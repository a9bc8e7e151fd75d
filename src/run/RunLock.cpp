/*
 * Disables the listed controls for a run and enables them again after it, keeping no record of
 * their earlier states.
 */
#include "run/RunLock.h"

#include <algorithm>

#include "ports/Surface.h"

namespace tv82 {

RunLock::RunLock(Surface& surface) : surface_(surface) {}

void RunLock::addEnableRule(std::function<void()> rule)
{
    rules_.push_back(std::move(rule));
}

void RunLock::Lock()
{
    locked_ = true;
    for (const char* control : RunLockedControls) surface_.setEnabled(control, false);
}

void RunLock::Unlock()
{
    // Cleared before the rules run, so a rule that asks Locked() gets false.
    locked_ = false;
    for (const char* control : RunLockedControls) surface_.setEnabled(control, true);
    // Rules come after the enabling loop, or it would undo a control they had disabled.
    for (const auto& rule : rules_) rule();
}

// Looks at the lists only, not at locked_, so the caller must ask Locked() as well.
bool RunLock::Ignores(const std::string& control, Event event)
{
    if (std::find(RunLockedControls.begin(), RunLockedControls.end(), control) != RunLockedControls.end())
        return true;
    return std::any_of(RunIgnoredEvents.begin(), RunIgnoredEvents.end(),
                       [&](const auto& ignored) { return control == ignored.first && event == ignored.second; });
}

}  // namespace tv82
