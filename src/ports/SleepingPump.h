// A pump for a program without windows (the headless runner, measurements): there are
// no events to handle, and waiting sleeps until the deadline instead of spinning.
#pragma once

#include <cstdint>

#include "ports/Clock.h"
#include "ports/Pump.h"

namespace tv82 {

class SleepingPump final : public Pump {
public:
    explicit SleepingPump(const Clock& clock) : clock_(clock) {}

    void processEvents() override {}
    void waitUntil(int64_t deadlineNs, bool pumpMessages) override;

private:
    const Clock& clock_;
};

}  // namespace tv82
