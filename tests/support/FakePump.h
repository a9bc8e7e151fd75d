// A pump for tests: waiting moves the fake clock straight to the deadline, and each
// pumping step runs the events a test has queued (a button press at a given time, say);
// a pumping wait stops on the way at the time of each event queued before its deadline.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ports/Pump.h"
#include "support/FakeClock.h"

namespace tv82::test {

class FakePump final : public Pump {
public:
    explicit FakePump(FakeClock& clock) : clock_(clock) {}

    void processEvents() override;
    void waitUntil(int64_t deadlineNs, bool pumpMessages) override;

    // Runs once, at the first pumping step at or after the given monotonic time.
    void at(int64_t monotonicNs, std::function<void()> event);
    // Runs at every pumping step (e.g. to tick a window timer).
    void always(std::function<void()> event) { always_.push_back(std::move(event)); }

    int pumpCount() const { return pumps_; }

private:
    struct Timed {
        int64_t atNs;
        std::function<void()> event;
    };
    FakeClock& clock_;
    std::vector<Timed> timed_;
    std::vector<std::function<void()>> always_;
    int pumps_ = 0;
    bool inside_ = false;
};

}  // namespace tv82::test
