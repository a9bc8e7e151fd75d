/*
 * Turns the performance counter into a wrapping tick count and measures timers against it.
 * RunTiming fixes the scale at construction, then passes a fresh tick reading to the free
 * functions, which handle one wrap between start and now.
 */
#include "run/RunTiming.h"

#include <algorithm>
#include <limits>

#include "ports/Clock.h"

namespace tv82 {

namespace {
constexpr uint64_t MillisecondClockModulus = uint64_t{1} << 31;
}

uint32_t CountsPerMillisecond(uint64_t countsPerSecond)
{
    if (countsPerSecond == 0 || countsPerSecond > std::numeric_limits<uint32_t>::max()) return 0;
    uint64_t perMs = countsPerSecond / 1000;
    // For 3579545 counts a second the remainder 545 rounds 3579 up to 3580; a remainder of exactly
    // 500 is dropped.
    if (countsPerSecond % 1000 > 500) ++perMs;
    return static_cast<uint32_t>(perMs);
}

std::string FrequencySystemErrorText(uint64_t countsPerSecond)
{
    return "Frequency System Error: " + std::to_string(countsPerSecond >> 32) + " " +
           std::to_string(countsPerSecond & 0xFFFFFFFFULL);
}

int32_t TickClock(uint64_t counter, uint32_t countsPerMillisecond)
{
    // Avoids a division by zero; with no scale the clock stands still, so running timers do not
    // expire.
    if (countsPerMillisecond == 0) return 0;
    // Wrapping the milliseconds below 2^31 keeps the tick count within int32_t.
    uint64_t milliseconds = (counter / countsPerMillisecond) % MillisecondClockModulus;
    return static_cast<int32_t>(milliseconds / TickMilliseconds);
}

int32_t DwellTicks(int32_t dwellSeconds)
{
    // Multiplied in 64 bits, so a huge dwell is clamped rather than overflowing first.
    int64_t ticks = int64_t{dwellSeconds} * TicksPerSecond;
    return static_cast<int32_t>(std::clamp<int64_t>(ticks, 0, TickWrap));
}

void StartTimerAt(TickTimer& timer, int32_t durationTicks, int32_t nowTicks)
{
    if (durationTicks > TickWrap) durationTicks = TickWrap;
    timer.startTick = nowTicks;
    timer.endTick = nowTicks + durationTicks;
}

// Expiry comes one tick past the end: start 100 with duration 90 is still running at 190 and
// expired at 191. Started 10 ticks before the wrap, the same timer expires at tick 81 after it.
bool TimerExpiredAt(const TickTimer& timer, int32_t nowTicks)
{
    if (nowTicks > timer.endTick) return true;
    // The clock has wrapped since the start: count on from the wrap.
    return nowTicks < timer.startTick && int64_t{nowTicks} + TickWrap > timer.endTick;
}

int32_t ElapsedTicksAt(const TickTimer& timer, int32_t nowTicks)
{
    if (nowTicks >= timer.startTick) return nowTicks - timer.startTick;
    // Ticks up to the wrap plus those since: started 10 before it and read at 5, the timer gives
    // 15.
    return nowTicks + (TickWrap - timer.startTick);
}

RunTiming::RunTiming(const Clock& clock) : clock_(clock)
{
    uint64_t frequency = clock.performanceFrequency();
    countsPerMs_ = CountsPerMillisecond(frequency);
    if (frequency == 0 || frequency > std::numeric_limits<uint32_t>::max())
        scaleError_ = FrequencySystemErrorText(frequency);
}

int32_t RunTiming::NowTicks() const
{
    return TickClock(clock_.performanceCounter(), countsPerMs_);
}

void RunTiming::StartTimer(TickTimer& timer, int32_t durationTicks) const
{
    StartTimerAt(timer, durationTicks, NowTicks());
}

bool RunTiming::TimerExpired(const TickTimer& timer) const
{
    return TimerExpiredAt(timer, NowTicks());
}

int32_t RunTiming::ElapsedTicks(const TickTimer& timer) const
{
    return ElapsedTicksAt(timer, NowTicks());
}

int32_t RunTiming::ElapsedSeconds(const TickTimer& timer) const
{
    // Whole seconds only, the remainder dropped: 35 ticks at 18 a second give 1.
    return ElapsedTicks(timer) / TicksPerSecond;
}

}  // namespace tv82
