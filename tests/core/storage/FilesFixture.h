// A core on test doubles for the file tests: a temporary folder as the working
// folders, a scripted operator and file chooser, and an in-memory surface.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/Core.h"
#include "core/storage/SampleSetup.h"
#include "support/FakeClock.h"
#include "support/FakePump.h"
#include "support/ScriptedAdapter.h"
#include "support/ScriptedFileChooser.h"
#include "support/ScriptedOperator.h"
#include "support/TempFolder.h"

namespace tv82::test {

class FilesFixture : public ::testing::Test {
protected:
    FilesFixture()
    {
        core.storageLocations = {temp.path() / "config" / "TV82.INI", temp.folder() + "docs/"};
        core.settings.resultspath = temp.folder() + "results/";
        core.settings.userdatapath = temp.folder() + "data/";
        core.settings.readFromFile = true;  // as after the start sequence
        core.setup = SampleSetup();
        // Loading a setup shows its mode's panel, which estimates the test time afresh:
        // none for a Custom table whose bounds have not been worked out.
        core.setup.totaltime = 0;
        core.ansettings = SampleChannels();
        core.session.clockText = "10:15  3 Mar 2025";
    }

    std::string path(const std::string& name) const { return temp.folder() + name; }
    std::string fileText(const std::string& name) const { return TempFolder::read(temp.path() / name); }

    // Forgets the records a file restores, as a fresh start of the program would.
    void forgetRecords()
    {
        core.setup = TestSetup{};
        core.ansettings = EutChannels{};
        core.resultsFile.title.clear();
        core.resultsFile.procedurename.clear();
        core.resultsFile.resultnotes = ResultNotes{};
        core.SweepResults = ResultTable{};
        core.currentPoint = 0;
        core.preScan = PreScanTable{};
        op.clear();
    }

    TempFolder temp;
    FakeClock clock;
    FakePump pump{clock};
    ScriptedOperator op;
    Surface surface;
    ScriptedAdapter adapter;
    ScriptedFileChooser chooser;
    Core core{adapter, clock, pump, op, surface};
};

}  // namespace tv82::test
