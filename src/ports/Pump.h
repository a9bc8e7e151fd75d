// "Process pending window messages", and waiting while doing so. The GUI pumps
// its event loop; tests advance a fake clock; the headless runner just sleeps.
#pragma once

#include <cstdint>

namespace tv82 {

class Pump {
public:
    virtual ~Pump() = default;
    // Handles whatever events are pending, then returns.
    virtual void processEvents() = 0;
    // Returns once the monotonic clock has reached deadlineNs. With pumpMessages the
    // wait keeps handling events; without it nothing else runs meanwhile. Never spins.
    virtual void waitUntil(int64_t deadlineNs, bool pumpMessages) = 0;
};

}  // namespace tv82
