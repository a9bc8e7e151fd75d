// The instrument frames the program shell sends at start, on request and at exit.
#pragma once

namespace tv82::frames {

inline constexpr const char* StartupHello = "01,03,31,00,04";
inline constexpr const char* VersionRequest = "01,03,20,00,04";
inline constexpr const char* StartupReady = "01,03,3E,A5,04";
inline constexpr const char* StartupFrequency = "01,09,49,81,00,00,00,00,00,00,04";
inline constexpr const char* Shutdown = "01,03,4C,00,04";

}  // namespace tv82::frames
