// A main-window core on test doubles: fake clock and pump, scripted operator,
// in-memory surface, a device table for the adapter, and recorded window requests.
// The surface starts as the window is designed where the tests rely on it.
#pragma once

#include <gtest/gtest.h>

#include "app/Core.h"
#include "app/MainScreen.h"
#include "support/FakeClock.h"
#include "support/FakePump.h"
#include "support/RecordingWindows.h"
#include "support/ScriptedOperator.h"
#include "support/TestAdapter.h"

namespace tv82::test {

// Port value 0x2B carries identity 40 once the two low bits are cleared.
inline constexpr uint32_t InstrumentPort = 0x2B;

struct ShellBench {
    ShellBench()
    {
        for (const char* button : {"Button2", "Button15", "Button1", "Button10", "Button16"})
            surface.setEnabled(button, false);
        for (const char* hidden : {"Button11", "Label80", "Label78", "Button12"}) surface.setVisible(hidden, false);
        surface.setEnabled("statustimer", false);
        surface.setColour("Panel3", colour::Lime);
    }

    void start() { screen.events().fire("starttimer", Event::Timer); }

    FakeClock clock;
    FakePump pump{clock};
    ScriptedOperator operatorBox;
    Surface surface;
    TestAdapter adapter;
    RecordingWindows windows;
    Core core{adapter, clock, pump, operatorBox, surface};
    MainScreen screen{core, windows};
};

class ShellFixture : public ::testing::Test, public ShellBench {};

}  // namespace tv82::test
