// The service windows on a core of test doubles with the instrument present: a scripted
// adapter, the fake clock and pump, a scripted operator and file chooser, recorded
// window requests, and the main screen's events table to click through.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Core.h"
#include "app/MainScreen.h"
#include "support/FakeClock.h"
#include "support/FakePump.h"
#include "support/RecordingWindows.h"
#include "support/ScriptedAdapter.h"
#include "support/ScriptedFileChooser.h"
#include "support/ScriptedOperator.h"
#include "support/TempFolder.h"

namespace tv82::test {

inline constexpr int32_t ServiceHandle = 7;

class ServiceFixture : public ::testing::Test {
protected:
    ServiceFixture()
    {
        core.session.instrumentHandle = ServiceHandle;
        core.link.instrumentPresent = true;
        core.storageLocations = {folder.path() / "TV82.INI", folder.folder() + "Documents/"};
    }

    void click(const std::string& control) { screen.events().fire(control, Event::Click); }
    void activate(const std::string& window) { screen.events().fire(window, Event::Activate); }
    std::vector<std::string> written() const { return adapter.writtenTexts(); }
    static std::vector<std::string> Lines(const BoundedLineList& list)
    {
        return {list.lines().begin(), list.lines().end()};
    }

    TempFolder folder;
    FakeClock clock;
    FakePump pump{clock};
    ScriptedOperator op;
    Surface surface;
    ScriptedAdapter adapter;
    RecordingWindows windows;
    Core core{adapter, clock, pump, op, surface};
    ScriptedFileChooser chooser;
    MainScreen screen{core, windows, chooser};
};

}  // namespace tv82::test
