/*
 * Checks how performance counter readings become ticks of 55 ms, and how timers are judged on a
 * tick clock that wraps. The table tests pass plain numbers to the free functions. The others put
 * a fake clock under RunTiming, start a timer, advance the clock and then ask for ticks, seconds
 * and expiry. Frequency, time and offset are set on the fake clock before RunTiming is built on
 * it.
 */
#include <gtest/gtest.h>

#include "run/RunTiming.h"
#include "support/FakeClock.h"

namespace tv82 {
namespace {

TEST(RunTiming, CountsPerMillisecondRoundsAndRefusesUnusableFrequencies)
{
    // An exact half rounds down: 3'579'500 / 1000 = 3579.5 gives 3579, and one count more gives
    // 3580. Zero and anything needing more than 32 bits give 0, which means no usable scale.
    struct Case {
        uint64_t frequency;
        uint32_t expected;
    } cases[] = {
        {1'000'000'000ULL, 1'000'000}, {3'579'545, 3580}, {3'579'500, 3579}, {3'579'501, 3580}, {0, 0},
        {0x1'0000'0000ULL, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CountsPerMillisecond(c.frequency), c.expected) << c.frequency;
}

TEST(RunTiming, UnusableCounterIsReportedAndStopsTheClock)
{
    test::FakeClock clock;
    clock.setPerformanceFrequency(0x2'0000'0005ULL);
    RunTiming timing(clock);
    // The message holds the frequency as its high and low 32-bit halves, here 2 and 5.
    EXPECT_EQ(timing.scaleError(), "Frequency System Error: 2 5");
    EXPECT_EQ(timing.countsPerMillisecond(), 0u);

    TickTimer timer;
    timing.StartTimer(timer, 1);
    // Even 1000 seconds leave the clock at tick 0, so a timer of one tick cannot expire.
    clock.advanceMs(1e6);
    EXPECT_EQ(timing.NowTicks(), 0);
    EXPECT_FALSE(timing.TimerExpired(timer));
    EXPECT_EQ(timing.ElapsedSeconds(timer), 0);
}

TEST(RunTiming, TickClockWrapsAfterTwoToTheThirtyOneMilliseconds)
{
    // The millisecond count wraps at 2147483648, and 2147483647 / 55 makes 39045157 the highest
    // tick, TickWrap.
    const uint32_t perMs = 1'000'000;
    const uint64_t msToCounter = perMs;
    EXPECT_EQ(TickClock(0, perMs), 0);
    EXPECT_EQ(TickClock(109 * msToCounter, perMs), 1);
    EXPECT_EQ(TickClock(110 * msToCounter, perMs), 2);
    EXPECT_EQ(TickClock(2147483647ULL * msToCounter, perMs), TickWrap);
    EXPECT_EQ(TickClock(2147483648ULL * msToCounter, perMs), 0);
    EXPECT_EQ(TickClock((2147483648ULL + 55) * msToCounter, perMs), 1);
}

TEST(RunTiming, TimerArithmeticAcrossTheWrap)
{
    struct Case {
        int32_t start, duration, now;
        bool expired;
        int32_t elapsed;
    } cases[] = {
        {100, 0, 100, false, 0},    // duration 0: not in the same tick
        {100, 0, 101, true, 1},     // ... but in any later one
        {100, 90, 190, false, 90},  // the end tick itself has not passed
        {100, 90, 191, true, 91},
        {39045150, 90, 20, false, 27},                       // wrapped: 20 + wrap < end
        {39045150, 90, 90, true, 97},                        // wrapped: 90 + wrap > end
        {100, 50'000'000, 100 + TickWrap, false, TickWrap},  // duration capped at the wrap
    };
    // A timer expires only once the current tick is past its end. When now is below start,
    // TickWrap is added first: 20 + 39045157 - 39045150 = 27 elapsed.
    for (const auto& c : cases) {
        TickTimer timer;
        StartTimerAt(timer, c.duration, c.start);
        EXPECT_EQ(TimerExpiredAt(timer, c.now), c.expired) << c.start << "+" << c.duration << " at " << c.now;
        EXPECT_EQ(ElapsedTicksAt(timer, c.now), c.elapsed) << c.start << " at " << c.now;
    }
    TickTimer capped;
    StartTimerAt(capped, 50'000'000, 7);
    EXPECT_EQ(capped.endTick, 7 + TickWrap);
}

TEST(RunTiming, FiveSecondDwellExpiresAfterFourPointNineFiveSeconds)
{
    test::FakeClock clock;
    clock.setNs(0);
    RunTiming timing(clock);
    TickTimer dwell;
    timing.StartTimer(dwell, 5 * TicksPerSecond);
    // This is 5004 ms, still tick 90, which is the end tick of the dwell. The next millisecond
    // makes 5005 / 55 = 91.
    clock.advanceMs(4.95 * 1000 + 54);
    EXPECT_FALSE(timing.TimerExpired(dwell));
    EXPECT_EQ(timing.ElapsedSeconds(dwell), 5);
    clock.advanceMs(1);
    EXPECT_TRUE(timing.TimerExpired(dwell));
    EXPECT_EQ(timing.scaleError(), "");
}

TEST(RunTiming, RunClockFollowsTheCounterThroughItsWrap)
{
    test::FakeClock clock;
    clock.setNs(0);
    // Put the counter 110 ms before the millisecond clock wraps.
    clock.setCounterOffset((2147483648ULL - 110) * 1'000'000ULL);
    RunTiming timing(clock);
    TickTimer run;
    timing.StartTimer(run, RunClockTicks);
    // 2147483538 ms / 55 gives tick 39045155, two below TickWrap.
    EXPECT_EQ(run.startTick, TickWrap - 2);
    clock.advanceMs(990);  // 880 ms past the wrap: tick 16
    EXPECT_EQ(timing.NowTicks(), 16);
    // 16 + 39045157 - 39045155 = 18 ticks, which is one second.
    EXPECT_EQ(timing.ElapsedTicks(run), 18);
    EXPECT_EQ(timing.ElapsedSeconds(run), 1);
    EXPECT_FALSE(timing.TimerExpired(run));
}

}  // namespace
}  // namespace tv82
