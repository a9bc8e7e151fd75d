// What the instrument's replies last said: which replies came, its flags, the
// channel readings and the drive read back.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tv82 {

struct DivirozoduVtatus {
    bool statusReplySeen = false;
    bool driveReplySeen = false;
    bool calibrationReplySeen = false;
    bool analogueReplySeen = false;
    bool setPointPromptOpen = false;
    std::array<bool, 8> replyFlags{};
    std::array<float, 4> channelReadings{};  // volts, channels A..D
    std::array<std::string, 4> channelReadingTexts;
    uint16_t driveReadback = 0;
    uint8_t readbackByte = 0;
};

}  // namespace tv82
