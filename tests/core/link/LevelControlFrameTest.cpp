/*
 * Checks the text of the level command, whose control byte tells the instrument whether the frame
 * carries a drive or a set point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/LevelControlFrame.h"
#include "records/TestSetup.h"

namespace tv82 {
namespace {

struct LevelCase {
    uint8_t testtype;
    uint16_t drive;
    uint16_t secondWord;
    uint16_t setpoint;
    std::string frame;
};

TEST(LevelControlFrame, ControlByteFollowsInputAndKind)
{
    // Conventional sets 80 in the control byte. The 01 bit is clear with a set point and set
    // without one, even at zero drive. The words go high byte first, so a drive of 300 is 01,2C.
    const std::vector<LevelCase> cases = {
        {testtype::Conventional, 0, 0, 0x1234, "01,09,49,80,00,00,00,00,12,34,04"},
        {testtype::Enhanced, 0, 0, 0x1234, "01,09,49,00,00,00,00,00,12,34,04"},
        {testtype::Conventional, 300, 0, 0, "01,09,49,81,01,2C,00,00,00,00,04"},
        {testtype::Enhanced, 300, 0, 0, "01,09,49,01,01,2C,00,00,00,00,04"},
        {testtype::Conventional, 0, 0, 0, "01,09,49,81,00,00,00,00,00,00,04"},
        {testtype::Enhanced, 0, 0, 0, "01,09,49,01,00,00,00,00,00,00,04"},
        {testtype::Conventional, 0, 0x5555, 0,
         "01,09,49,81,00,00,00,00,00,00,04"},  // zero output carries no words
        {testtype::Conventional, 0xFFFF, 0, 0, "01,09,49,81,FF,FF,00,00,00,00,04"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelControlFrame(c.testtype, c.drive, c.secondWord, c.setpoint), c.frame) << c.frame;
}

}  // namespace
}  // namespace tv82
