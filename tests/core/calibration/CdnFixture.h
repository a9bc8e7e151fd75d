// The CDN library's dialogs on a main-window core made of test doubles: a temporary
// folder holding the settings file, the user data folder and the data files to install,
// a scripted operator and file chooser, recorded window requests, and an adapter that
// records the frames written. Controls are clicked through the main window's events.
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

// A data file: the seven header lines and two rows.
inline std::string CdnDataFile(const std::string& name, const std::string& serial)
{
    return "Enhanced CDN\r\nName," + name + "\r\nSerial," + serial +
           "\r\nType\r\nDate\r\nNotes\r\nMHz,3,5.4,10,18\r\n10,1,2,4,8\r\n20,2,4,8,16\r\n";
}

class CdnFixture : public ::testing::Test {
protected:
    CdnFixture()
    {
        core.storageLocations = {temp.path() / "TV82.INI", temp.folder() + "docs/"};
        core.settings.userdatapath = temp.folder() + "data/";
        core.settings.readFromFile = true;  // as after the start sequence: the dialogs save
        std::filesystem::create_directories(temp.path() / "data");
        core.session.instrumentHandle = 7;
        core.link.instrumentPresent = true;
    }

    void click(const std::string& control) { screen.events().fire(control, Event::Click); }
    void activate(const std::string& window) { screen.events().fire(window, Event::Activate); }
    std::string dataFile(const std::string& name) const { return temp.folder() + "data/" + name; }
    bool exists(const std::string& name) const { return std::filesystem::exists(dataFile(name)); }
    std::vector<std::string> frames()
    {
        std::vector<std::string> texts = adapter.writtenTexts();
        adapter.writes.clear();
        return texts;
    }

    TempFolder temp;
    FakeClock clock;
    FakePump pump{clock};
    ScriptedOperator op;
    Surface surface;
    ScriptedAdapter adapter;
    RecordingWindows windows;
    ScriptedFileChooser chooser;
    Core core{adapter, clock, pump, op, surface};
    MainScreen screen{core, windows, chooser};
};

}  // namespace tv82::test
