// The runner's pump: a wake (a caught signal) during a pumping wait lets the runner look
// in at once, and the wait still lasts to its deadline.
#include <gtest/gtest.h>

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "cli/HookedPump.h"
#include "ports/Clock.h"

namespace tv82::cli {
namespace {

constexpr int64_t WaitNs = 20'000'000;

// Records the waits handed on; sleeps nothing (the hooked pump has slept already).
class InnerPump final : public Pump {
public:
    void processEvents() override {}
    void waitUntil(int64_t deadlineNs, bool pumpMessages) override { waits.emplace_back(deadlineNs, pumpMessages); }
    std::vector<std::pair<int64_t, bool>> waits;
};

struct Wake {
    Wake() : fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
    ~Wake() { ::close(fd); }
    void raise() const
    {
        const uint64_t one = 1;
        ASSERT_EQ(::write(fd, &one, sizeof one), static_cast<ssize_t>(sizeof one));
    }
    bool pending() const
    {
        uint64_t count = 0;
        return ::read(fd, &count, sizeof count) == static_cast<ssize_t>(sizeof count);
    }
    int fd;
};

TEST(HookedPump, AWakeDuringAPumpingWaitIsLookedAtAndTheWaitGoesOnToItsDeadline)
{
    struct Case {
        bool pumping;
        bool woken;
        int hooks;  // looks in at the start of a pumping wait, and once for its wake
    } cases[] = {{true, true, 2}, {true, false, 1}, {false, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pumping " << c.pumping << ", woken " << c.woken);
        SystemClock clock;
        InnerPump inner;
        Wake wake;
        HookedPump pump(inner, clock, wake.fd);
        int hooks = 0;
        pump.onEvents = [&] { ++hooks; };
        if (c.woken) wake.raise();

        const int64_t deadline = clock.monotonicNanoseconds() + WaitNs;
        pump.waitUntil(deadline, c.pumping);
        EXPECT_EQ(hooks, c.hooks);
        if (c.pumping) {
            EXPECT_GE(clock.monotonicNanoseconds(), deadline);
        }
        EXPECT_EQ(inner.waits, (std::vector<std::pair<int64_t, bool>>{{deadline, c.pumping}}));
        // A wait that handles no events leaves the wake to the next one that does.
        EXPECT_EQ(wake.pending(), c.woken && !c.pumping);
    }
}

TEST(HookedPump, AWaitInsideTheHookIsNotWoken)
{
    SystemClock clock;
    InnerPump inner;
    Wake wake;
    HookedPump pump(inner, clock, wake.fd);
    int hooks = 0;
    pump.onEvents = [&] {
        if (++hooks == 1) wake.raise();
        pump.waitUntil(clock.monotonicNanoseconds() + WaitNs, true);
    };
    pump.waitUntil(clock.monotonicNanoseconds() + WaitNs, true);
    // The outer wait takes the wake the hook raised; the hook is never run inside itself.
    EXPECT_EQ(hooks, 2);
    EXPECT_EQ(inner.waits.size(), 3u);
    EXPECT_FALSE(wake.pending());
}

}  // namespace
}  // namespace tv82::cli
