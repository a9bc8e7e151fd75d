#include "link/LevelControlFrame.h"

#include <array>

#include "link/CommandText.h"
#include "link/Protocol.h"
#include "records/TestSetup.h"

namespace tv82 {

std::string LevelControlFrame(uint8_t testtype, uint16_t drive, uint16_t secondWord, uint16_t setpoint)
{
    using namespace protocol;
    uint8_t control = testtype == testtype::Conventional ? LevelConventionalBit : 0;
    // A set point of 0 means a fixed drive; with a drive of 0 too it is the zero-output
    // frame, which carries no words at all.
    if (setpoint == 0) control |= LevelFixedDriveBit;
    if (drive == 0 && setpoint == 0) secondWord = 0;
    const std::array<uint8_t, 11> frame{FrameStart,
                                        9,
                                        LevelControlCode,
                                        control,
                                        static_cast<uint8_t>(drive >> 8),
                                        static_cast<uint8_t>(drive),
                                        static_cast<uint8_t>(secondWord >> 8),
                                        static_cast<uint8_t>(secondWord),
                                        static_cast<uint8_t>(setpoint >> 8),
                                        static_cast<uint8_t>(setpoint),
                                        FrameEnd};
    return BytesToCommandString(frame);
}

}  // namespace tv82
