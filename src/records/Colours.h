// Colours as the program stores them: 32-bit values 0x00BBGGRR, with the system
// button-face colour as a marker value that each view resolves itself.
#pragma once

#include <cstdint>

namespace tv82::colour {

inline constexpr uint32_t Black = 0x00000000;
inline constexpr uint32_t Red = 0x000000FF;
inline constexpr uint32_t Lime = 0x0000FF00;
inline constexpr uint32_t Blue = 0x00FF0000;
inline constexpr uint32_t Yellow = 0x0000FFFF;
inline constexpr uint32_t Fuchsia = 0x00FF00FF;
inline constexpr uint32_t Aqua = 0x00FFFF00;
inline constexpr uint32_t White = 0x00FFFFFF;
inline constexpr uint32_t Maroon = 0x00000080;
inline constexpr uint32_t Green = 0x00008000;
inline constexpr uint32_t Olive = 0x00008080;
inline constexpr uint32_t Navy = 0x00800000;
inline constexpr uint32_t Purple = 0x00800080;
inline constexpr uint32_t Teal = 0x00808000;
inline constexpr uint32_t Gray = 0x00808080;
inline constexpr uint32_t Silver = 0x00C0C0C0;
// The system's button-face colour: "off" for lamps. Not an RGB value.
inline constexpr uint32_t ButtonFace = 0xFF00000F;

}  // namespace tv82::colour
