// While a run is in progress the service handlers that would open a modal window or
// change the setup do nothing: the run's loop would stand still behind the window.
#include <gtest/gtest.h>

#include "core/run/RunBench.h"
#include "service/DiagnosticsLog.h"
#include "service/EngineeringAccess.h"
#include "service/EngineeringTests.h"
#include "support/RecordingWindows.h"
#include "support/ScriptedFileChooser.h"

namespace tv82::test {
namespace {

TEST(ServiceDuringRunTest, SaveListAndEngineeringAccessWaitForTheRunToEnd)
{
    RunBench bench;
    bench.Connect();
    RecordingWindows windows;
    ScriptedFileChooser chooser;
    DiagnosticsLog diagnostics(bench.core.diagnosticsList, bench.core.link, bench.core.run,
                               bench.core.settings, bench.core.session, bench.core.surface,
                               bench.core.operatorBox, windows, chooser);
    EngineeringTests engineering(bench.core, windows);
    EngineeringAccess access(bench.core.run, bench.core.storageLocations, bench.core.clock,
                             bench.core.surface, bench.core.operatorBox, windows, engineering);
    bench.surface.setVisible("Panel10", false);
    bench.surface.setText("Edit13", "PLOVEK");

    bool tried = false;
    bench.OnFirst(RunState::Settling, [&] {
        diagnostics.SaveListClick();
        access.Label14MouseUp();
        access.Button8Click();
        tried = true;
    });
    bench.ShortPreScan();

    ASSERT_TRUE(tried);
    EXPECT_TRUE(chooser.requests.empty());
    EXPECT_TRUE(windows.requests.empty());
    EXPECT_FALSE(bench.surface.visible("Panel10"));
    EXPECT_EQ(bench.core.setup.testtype, testtype::Conventional);
}

}  // namespace
}  // namespace tv82::test
