// A core on test doubles with the instrument present: a scripted adapter, the fake
// clock and pump, a scripted operator and an in-memory surface.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "app/Core.h"
#include "support/FakeClock.h"
#include "support/FakePump.h"
#include "support/ScriptedAdapter.h"
#include "support/ScriptedOperator.h"

namespace tv82::test {

inline constexpr int32_t InstrumentHandle = 7;
inline constexpr int64_t ClockChangeNs = 15'625'000;

// A calibration reply: frequency words all zero (1000 MHz) and rows of (fraction,
// integer, five set points from `setpoint` up), then the end mark and the end byte.
inline std::vector<uint8_t> CalibrationReply(const std::vector<std::pair<uint8_t, uint8_t>>& levels,
                                             uint16_t setpoint = 0x0100)
{
    std::vector<uint8_t> frame(24, 0x00);
    frame[0] = 0x01;
    frame[2] = 0xD1;
    for (const auto& [fraction, integer] : levels) {
        frame.push_back(fraction);
        frame.push_back(integer);
        for (uint16_t k = 0; k < 5; ++k) {
            frame.push_back(static_cast<uint8_t>(setpoint + k));
            frame.push_back(static_cast<uint8_t>((setpoint + k) >> 8));
        }
    }
    for (int i = 0; i < 3; ++i) frame.push_back(0x00);
    frame.push_back(0x04);
    frame[1] = static_cast<uint8_t>(frame.size() - 2);
    return frame;
}

class LinkFixture : public ::testing::Test {
protected:
    LinkFixture()
    {
        core.session.instrumentHandle = InstrumentHandle;
        core.link.instrumentPresent = true;
    }

    // Whole clock changes since the test began (the fake clock starts on a boundary).
    int64_t clockChangesSinceStart() const
    {
        return (clock.monotonicNanoseconds() - startNs_) / ClockChangeNs;
    }

    FakeClock clock;
    FakePump pump{clock};
    ScriptedOperator op;
    Surface surface;
    ScriptedAdapter adapter;
    Core core{adapter, clock, pump, op, surface};

private:
    int64_t startNs_ = clock.monotonicNanoseconds();
};

}  // namespace tv82::test
