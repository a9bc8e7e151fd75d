/*
 * Calls a hook ahead of an inner pump's event handling, and during a pumping wait again after each
 * wake-up through the descriptor. Both public calls go through runHook, whose flag keeps a nested
 * call from starting the hook a second time. The inner pump then gets the same deadline, so its
 * own handling comes last.
 */
#include "cli/HookedPump.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace tv82::cli {

void HookedPump::runHook()
{
    if (inside_ || !onEvents) return;
    inside_ = true;
    // Cleared by a destructor, so a hook that throws does not shut out later ones.
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{inside_};
    onEvents();
}

void HookedPump::processEvents()
{
    runHook();
    inner_.processEvents();
}

void HookedPump::waitUntil(int64_t deadlineNs, bool pumpMessages)
{
    if (pumpMessages) {
        runHook();
        // A wait inside the hook is not woken: the hook is not run twice at once.
        if (clock_ != nullptr && wakeFd_ >= 0 && !inside_)
            while (sleepUntilWoken(deadlineNs)) runHook();
    }
    inner_.waitUntil(deadlineNs, pumpMessages);
}

bool HookedPump::sleepUntilWoken(int64_t deadlineNs)
{
    for (;;) {
        const int64_t remainingNs = deadlineNs - clock_->monotonicNanoseconds();
        if (remainingNs <= 0) return false;
        pollfd wake{wakeFd_, POLLIN, 0};
        const timespec timeout{static_cast<time_t>(remainingNs / 1'000'000'000),
                               static_cast<long>(remainingNs % 1'000'000'000)};
        const int ready = ::ppoll(&wake, 1, &timeout, nullptr);
        const bool unusable = (ready < 0 && errno != EINTR) || (ready > 0 && (wake.revents & POLLIN) == 0);
        if (unusable) {
            wakeFd_ = -1;  // the inner pump sleeps from now on
            return false;
        }
        if (ready > 0) {
            uint64_t count = 0;
            // Emptied until the non-blocking read fails; leftover data would make the next ppoll
            // return at once.
            while (::read(wakeFd_, &count, sizeof count) > 0) {
            }
            return true;
        }
    }
}

}  // namespace tv82::cli
