// A core on test doubles with the instrument present: a scripted adapter, the fake
// clock and pump, a scripted operator and an in-memory surface.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/Core.h"
#include "support/FakeClock.h"
#include "support/FakePump.h"
#include "support/ScriptedAdapter.h"
#include "support/ScriptedOperator.h"

namespace tv82::test {

inline constexpr int32_t InstrumentHandle = 7;
inline constexpr int64_t ClockChangeNs = 15'625'000;

class LinkFixture : public ::testing::Test {
protected:
    LinkFixture()
    {
        core.instrumentHandle = InstrumentHandle;
        core.link.instrumentPresent = true;
    }

    // Whole clock changes since the test began (the fake clock starts on a boundary).
    int64_t clockChangesSinceStart() const { return (clock.monotonicNanoseconds() - startNs_) / ClockChangeNs; }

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
