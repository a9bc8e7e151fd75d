// The Pump port on the Qt event loop: pending events are handled at once, and a wait
// sleeps in a nested event loop until the monotonic deadline, so nothing spins.
#pragma once

#include "ports/Clock.h"
#include "ports/Pump.h"

namespace tv82::ui {

class QtPump final : public Pump {
public:
    explicit QtPump(const Clock& clock) : clock_(clock) {}

    void processEvents() override;
    void waitUntil(int64_t deadlineNs, bool pumpMessages) override;

    // The program is ending: waits sleep without handling events from now on.
    void stopPumping() { quitting_ = true; }

private:
    const Clock& clock_;
    bool quitting_ = false;
};

}  // namespace tv82::ui
