#include "support/FakePump.h"

#include <utility>

namespace tv82::test {

void FakePump::at(int64_t monotonicNs, std::function<void()> event)
{
    timed_.push_back({monotonicNs, std::move(event)});
}

void FakePump::processEvents()
{
    ++pumps_;
    // Events may pump again themselves (a modal box, a nested wait); they must not
    // run twice, so due events are taken out before any of them runs.
    std::vector<std::function<void()>> due;
    for (auto it = timed_.begin(); it != timed_.end();) {
        if (it->atNs <= clock_.monotonicNanoseconds()) {
            due.push_back(std::move(it->event));
            it = timed_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& event : due) event();
    if (inside_) return;
    inside_ = true;
    for (size_t i = 0; i < always_.size(); ++i) always_[i]();
    inside_ = false;
}

void FakePump::waitUntil(int64_t deadlineNs, bool pumpMessages)
{
    // A pumping wait handles each queued event when its time comes, as an event loop
    // would, not only at the deadline.
    while (pumpMessages) {
        const Timed* next = nullptr;
        for (const Timed& timed : timed_)
            if (timed.atNs < deadlineNs && (next == nullptr || timed.atNs < next->atNs)) next = &timed;
        if (next == nullptr) break;
        if (clock_.monotonicNanoseconds() < next->atNs) clock_.setNs(next->atNs);
        processEvents();
    }
    if (clock_.monotonicNanoseconds() < deadlineNs) clock_.setNs(deadlineNs);
    if (pumpMessages) processEvents();
}

}  // namespace tv82::test
