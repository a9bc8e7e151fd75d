// The 55 ms tick clock of the runs and the timers they poll: settle, dwell, time-outs
// and the elapsed run time. A timer is a plain pair of ticks; nothing calls back.
//
// The arithmetic is kept in free functions over tick numbers so that the wrap of the
// tick clock can be checked with plain numbers; RunTiming reads the clock for them.
#pragma once

#include <cstdint>
#include <string>

#include "records/Ticks.h"

namespace tv82 {

class Clock;

// Run timer durations, in ticks.
inline constexpr int32_t RunClockTicks = 182;
inline constexpr int32_t SettleTicks = 90;
inline constexpr int32_t MeasureTimeoutTicks = 37;
inline constexpr int32_t PreScanMonitorFirstTicks = 90;
inline constexpr int32_t PreScanMonitorTicks = 36;

struct TickTimer {
    int32_t startTick = 0;
    int32_t endTick = 0;  // start + duration, not reduced by the wrap
};

// Performance-counter frequency (counts per second) to counts per millisecond, rounding
// a remainder above 500 up; 0 when the frequency is 0 or does not fit in 32 bits.
uint32_t CountsPerMillisecond(uint64_t countsPerSecond);
// "Frequency System Error: " with the high and low 32 bits of the frequency.
std::string FrequencySystemErrorText(uint64_t countsPerSecond);
// The tick clock for a counter value; 0 when there is no scale.
int32_t TickClock(uint64_t counter, uint32_t countsPerMillisecond);

// A dwell of whole seconds in ticks (18 a second), held within 0 .. TickWrap.
int32_t DwellTicks(int32_t dwellSeconds);

void StartTimerAt(TickTimer& timer, int32_t durationTicks, int32_t nowTicks);
bool TimerExpiredAt(const TickTimer& timer, int32_t nowTicks);
int32_t ElapsedTicksAt(const TickTimer& timer, int32_t nowTicks);

// The timers as the runs use them: every call reads the performance counter afresh.
class RunTiming {
public:
    // Takes the counter's scale once, at program start. An unusable counter leaves the
    // tick clock standing at 0 and scaleError() holds the text to show the operator.
    explicit RunTiming(const Clock& clock);

    uint32_t countsPerMillisecond() const { return countsPerMs_; }
    const std::string& scaleError() const { return scaleError_; }

    int32_t NowTicks() const;
    void StartTimer(TickTimer& timer, int32_t durationTicks) const;
    bool TimerExpired(const TickTimer& timer) const;
    int32_t ElapsedTicks(const TickTimer& timer) const;
    int32_t ElapsedSeconds(const TickTimer& timer) const;

private:
    const Clock& clock_;
    uint32_t countsPerMs_ = 0;
    std::string scaleError_;
};

}  // namespace tv82
