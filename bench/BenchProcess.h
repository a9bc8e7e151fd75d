// What a benchmark reads of its own process: its numeric arguments, its CPU time and its memory.
#pragma once

#include <time.h>

#include <charconv>
#include <cstring>
#include <fstream>
#include <string>

namespace tv82::bench {

// Argument `index` as a positive number; `fallback` when it is missing or not one.
inline int PositiveArgument(int argc, char** argv, int index, int fallback)
{
    int value = fallback;
    if (argc > index) std::from_chars(argv[index], argv[index] + std::strlen(argv[index]), value);
    return value > 0 ? value : fallback;
}

// CPU time the process has used so far, in seconds.
inline double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The resident memory (VmRSS) in KiB; -1 when it cannot be read.
inline long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

}  // namespace tv82::bench
