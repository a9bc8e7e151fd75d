// A pump that lets the headless runner look in at every chance the program gives
// the window to handle events: the runner prints what changed and takes its STOP.
#pragma once

#include <cstdint>
#include <functional>

#include "ports/Pump.h"

namespace tv82::cli {

class HookedPump final : public Pump {
public:
    explicit HookedPump(Pump& inner) : inner_(inner) {}

    void processEvents() override;
    void waitUntil(int64_t deadlineNs, bool pumpMessages) override;

    // Runs where window events would run; a call inside the hook runs no hook again.
    std::function<void()> onEvents;

private:
    void runHook();

    Pump& inner_;
    bool inside_ = false;
};

}  // namespace tv82::cli
