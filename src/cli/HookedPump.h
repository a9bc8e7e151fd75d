// A pump that lets the headless runner look in at every chance the program gives
// the window to handle events: the runner prints what changed and takes its STOP.
// A caught signal is such a chance too: with a wake descriptor, a pumping wait that a
// signal interrupts looks in at once and then sleeps on to its deadline.
#pragma once

#include <cstdint>
#include <functional>

#include "ports/Clock.h"
#include "ports/Pump.h"

namespace tv82::cli {

class HookedPump final : public Pump {
public:
    explicit HookedPump(Pump& inner) : inner_(inner) {}
    // wakeFd (non-blocking) becomes readable when there is something to look at
    // (RunnerSignalWakeFd); the sleep until it does is timed on `clock`.
    HookedPump(Pump& inner, const Clock& clock, int wakeFd) : inner_(inner), clock_(&clock), wakeFd_(wakeFd) {}

    void processEvents() override;
    void waitUntil(int64_t deadlineNs, bool pumpMessages) override;

    // Runs where window events would run; a call inside the hook runs no hook again.
    std::function<void()> onEvents;

private:
    void runHook();
    // Sleeps until the deadline or until the wake descriptor is readable; true (and the
    // descriptor emptied) when woken before the deadline.
    bool sleepUntilWoken(int64_t deadlineNs);

    Pump& inner_;
    const Clock* clock_ = nullptr;
    int wakeFd_ = -1;
    bool inside_ = false;
};

}  // namespace tv82::cli
