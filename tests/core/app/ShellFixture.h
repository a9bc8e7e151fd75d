// A main-window core on test doubles: fake clock and pump, scripted operator,
// in-memory surface, a device table for the adapter, and recorded window requests.
// The surface starts as the window is designed where the tests rely on it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/Core.h"
#include "app/MainScreen.h"
#include "support/FakeClock.h"
#include "support/FakePump.h"
#include "support/RecordingWindows.h"
#include "support/ScriptedFileChooser.h"
#include "support/ScriptedOperator.h"
#include "support/TempFolder.h"
#include "support/TestAdapter.h"

namespace tv82::test {

// Port value 0x2B carries identity 40 once the two low bits are cleared.
inline constexpr uint32_t InstrumentPort = 0x2B;

// The instrument's calibration reply: five column words and one row (5 dB), then the end.
inline const std::vector<uint8_t> CalibrationReply = {
    0x01, 0x2E, 0xD1, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0x00, 0x05, 0x64, 0x00, 0xC8, 0x00, 0x2C, 0x01, 0x90, 0x01, 0xF4, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x04};

struct ShellBench {
    ShellBench()
    {
        core.storageLocations = {folder.path() / "TV82.INI", folder.folder() + "Documents/"};
        // A single-frequency level of 0 V would bring the not-calibrated warning at the first start.
        folder.write("TV82.INI", "[Data]\r\nsinglelevel=5\r\n");
        for (const char* button : {"Button2", "Button15", "Button1", "Button10", "Button16"})
            surface.setEnabled(button, false);
        for (const char* hidden : {"Button11", "Label80", "Label78", "Button12"}) surface.setVisible(hidden, false);
        surface.setEnabled("statustimer", false);
        surface.setColour("Panel3", colour::Lime);
    }

    void start() { screen.events().fire("starttimer", Event::Timer); }
    // The instrument at an instance, answering the calibration request.
    TestDevice& addInstrument(uint8_t instance)
    {
        adapter.replies["01,03,4D,01,04"] = CalibrationReply;
        return adapter.add(instance, InstrumentPort, "TV8200042");
    }

    TempFolder folder;
    FakeClock clock;
    FakePump pump{clock};
    ScriptedOperator operatorBox;
    Surface surface;
    TestAdapter adapter;
    RecordingWindows windows;
    Core core{adapter, clock, pump, operatorBox, surface};
    ScriptedFileChooser fileChooser;
    MainScreen screen{core, windows, fileChooser};
};

class ShellFixture : public ::testing::Test, public ShellBench {};

}  // namespace tv82::test
