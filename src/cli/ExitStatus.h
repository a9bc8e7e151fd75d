// The headless runner's exit statuses, for scripts that run tests unattended.
#pragma once

namespace tv82::cli::exitstatus {

inline constexpr int Passed = 0;        // the run ended normally, no EUT fault recorded
inline constexpr int RunFailed = 1;     // stop, PA fault, invalid conditions, result limit, pre-scan failure,
                                        // a silent instrument, the RF output possibly left on
inline constexpr int BadInput = 2;      // bad arguments, or a file that cannot be read or written
inline constexpr int NoInstrument = 3;  // the start sequence found no instrument, or another copy drives it
inline constexpr int EutFaulted = 4;    // ended normally or on EUT failure, with an EUT fault recorded

}  // namespace tv82::cli::exitstatus
