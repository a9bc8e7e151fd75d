// The level-control frame (code 0x49): a control byte and three 16-bit words, high
// byte first: drive, a second word, set point. The control byte says which input the
// instrument levels on (conventional or enhanced) and whether the frame carries a
// fixed drive or a set point; all zeros is the zero-output frame.
#pragma once

#include <cstdint>
#include <string>

namespace tv82 {

std::string LevelControlFrame(uint8_t testtype, uint16_t drive, uint16_t secondWord, uint16_t setpoint);

}  // namespace tv82
