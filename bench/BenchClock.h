// CPU and wall time for the benchmarks.
#pragma once

#include <time.h>

#include <cstdint>

namespace tv82::bench {

inline int64_t Nanoseconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    // The seconds are widened before multiplying, so a 32-bit time_t cannot overflow: 2 s and 5 ns
    // give 2,000,000,005.
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Both readings of an interval must come from the same thread.
inline int64_t ThreadCpuNs()
{
    return Nanoseconds(CLOCK_THREAD_CPUTIME_ID);
}

inline int64_t ProcessCpuNs()
{
    return Nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
}

// The clock's starting point is arbitrary, so only differences between readings mean anything.
inline int64_t WallNs()
{
    return Nanoseconds(CLOCK_MONOTONIC);
}

}  // namespace tv82::bench
