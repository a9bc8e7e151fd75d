// The frequency command worked out from a frequency in MHz: the low-frequency warning,
// the range check, the band, the 32-bit frequency word and the three frames that
// carry them (band, word, apply).
#pragma once

#include <cstdint>
#include <string>

namespace tv82 {

struct FrequencyCheck {
    std::string warning;   // low-frequency warning (warning box); the command goes on
    std::string refusal;   // out-of-range message (plain message box); may be empty
    bool accepted = true;  // false: nothing is sent
};

FrequencyCheck CheckFrequency(float frequencyMHz, uint8_t testmode, float minfrequencyMHz);

// Band 0 up to 250 MHz, 1 up to 500 MHz, 2 above.
uint8_t FrequencyBand(float frequencyMHz);

// The word for an accepted frequency: the band's quotient held as a 32-bit float,
// then rounded to the nearest integer, halves to even.
uint32_t FrequencyWord(float frequencyMHz);

struct FrequencyFrames {
    std::string band;   // 01,03,47,bb,04
    std::string word;   // 01,06,46,w3,w2,w1,w0,04
    std::string apply;  // 01,03,48,01,04
};

FrequencyFrames FrequencyCommandFrames(float frequencyMHz);

}  // namespace tv82
