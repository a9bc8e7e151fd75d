// The start sequence against the simulated instrument in-process: the default
// instrument, a crowded adapter, an instrument without calibration, and the shutdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Core.h"
#include "app/MainScreen.h"
#include "service/DeviceList.h"
#include "support/FakeClock.h"
#include "support/FakePump.h"
#include "support/RecordingWindows.h"
#include "support/ScriptedFileChooser.h"
#include "support/ScriptedOperator.h"
#include "support/SimulatedAdapter.h"
#include "support/TempFolder.h"

namespace tv82::test {
namespace {

using devicelist::Grid;

// Runs the start from its timer event against a simulated adapter whose devices are described by a
// profile text, one "device.N" line for each instance. A test builds its own SimulatorBench, calls
// start() once and then reads the outcome from the core, the device grid and the operator's boxes.
// An empty profile gives one calibrated instrument. The settings file is written by the
// constructor, because the first start reads it.
struct SimulatorBench {
    explicit SimulatorBench(const std::string& profile) : adapter(clock, profile)
    {
        core.storageLocations = {folder.path() / "TV82.INI", folder.folder() + "Documents/"};
        folder.write("TV82.INI", "[Data]\r\nsinglelevel=5\r\n");
    }
    void start() { screen.events().fire("starttimer", Event::Timer); }

    // The order of these members matters: C++ builds them from top to bottom, so the clock
    // precedes the adapter and the pump that take it, the core follows the five objects it is
    // given, and the screen comes last.
    TempFolder folder;
    FakeClock clock;
    FakePump pump{clock};
    ScriptedOperator operatorBox;
    Surface surface;
    SimulatedAdapter adapter;
    RecordingWindows windows;
    Core core{adapter, clock, pump, operatorBox, surface};
    ScriptedFileChooser fileChooser;
    MainScreen screen{core, windows, fileChooser};
};

TEST(StartOnSimulator, TheDefaultInstrumentConnectsWithItsCalibration)
{
    SimulatorBench bench("");
    bench.start();

    EXPECT_TRUE(bench.core.link.instrumentPresent);
    EXPECT_EQ(bench.core.session.windowTitle, "Corvane Divirozoduv Ltd - TALV-8-2  v1.29");
    EXPECT_TRUE(bench.core.status.calibrationReplySeen);
    EXPECT_GT(bench.core.calibration.rowCount, 0);
    EXPECT_TRUE(bench.operatorBox.shown.empty());
    // The reconnect button is shown only when the instrument was not found, so hidden here means
    // connected.
    EXPECT_FALSE(bench.surface.visible("Button11"));
    EXPECT_EQ(bench.surface.cell(Grid, 2, 0), "TALV-8-2");
    EXPECT_FALSE(bench.surface.cell(Grid, 4, 0).empty());  // the version the instrument reported

    bench.operatorBox.answers = {true};
    ASSERT_TRUE(bench.screen.FormCloseQuery());
    // Cleared after the question, so that the comparison covers FormClose alone.
    bench.adapter.clearWrites();
    bench.screen.FormClose();
    EXPECT_EQ(bench.adapter.writes(), (std::vector<std::string>{"01,03,4B,00,04", "01,03,4C,00,04"}));
}

TEST(StartOnSimulator, ACrowdedAdapterIsListedAndItsOddDevicesReported)
{
    // Device N appears in grid row N. A device is given by name or by number: 24 is 0x18, which is
    // listed as a Damson.
    SimulatorBench bench(
        "device.0 = instrument\n"
        "device.1 = cedar serial=CE0012345\n"
        "device.2 = 24 serial=DA0000024\n"
        "device.3 = elder\n"
        "device.4 = fennel\n"
        "device.5 = 0x71 serial=XX0000112\n"
        "device.6 = birch fails=serial\n"
        "device.7 = damson fails=config,ports\n");
    bench.start();

    // Row 5 is empty because its identity is unknown, row 7 because its ports cannot be read. The
    // Birch in row 6 fails only on its serial number and keeps its name.
    const std::vector<std::string> descriptions = {"TALV-8-2", "Cedar", "Damson", "Elder", "Fennel", "", "Birch", ""};
    for (int row = 0; row < static_cast<int>(descriptions.size()); ++row)
        EXPECT_EQ(bench.surface.cell(Grid, 2, row), descriptions[row]) << row;
    EXPECT_EQ(bench.surface.cell(Grid, 3, 1), "CE0012345");
    EXPECT_EQ(bench.surface.cell(Grid, 0, 2), bench.surface.cell(Grid, 1, 2));  // a Damson shows its handle
    // 0x71 is 113, yet 112 is reported: the lowest bit is not part of the identity.
    EXPECT_EQ(bench.operatorBox.texts("warning"),
              std::vector<std::string>{"Unknown USB Device Found. Corvane Ident = 112 Serial ID XX0000112"});
    // The Birch beside the instrument gives the title its model name and sets the lowest
    // frequency.
    EXPECT_EQ(bench.core.session.windowTitle, "Corvane Divirozoduv Ltd - Birch  v1.29");
    EXPECT_FLOAT_EQ(bench.core.limits.minfrequency, 29.97f);
    // Serial, configuration and port-read errors came before the fourth report, which
    // disables the link; the start then sets it up again for the instrument.
    EXPECT_TRUE(bench.core.link.instrumentPresent);
}

TEST(StartOnSimulator, AnInstrumentWithoutCalibrationFallsBackToTheFile)
{
    // The instrument gives no calibration reply, so the start turns to Pscan.csv. The folder holds
    // none, hence the warning, but the link stays up.
    SimulatorBench bench("calibrated = no\n");
    bench.start();

    EXPECT_TRUE(bench.core.link.instrumentPresent);
    EXPECT_FALSE(bench.core.status.calibrationReplySeen);
    EXPECT_EQ(bench.operatorBox.texts("warning"),
              std::vector<std::string>{"File \"Pscan.csv\" Not Found. System Not Calibrated."});
}

TEST(StartOnSimulator, NoInstrumentMeansConnectionError)
{
    // Names the empty place outright, since a profile without any device line would give the
    // default instrument.
    SimulatorBench bench("device.0 = none\n");
    bench.start();

    EXPECT_FALSE(bench.core.link.instrumentPresent);
    EXPECT_EQ(bench.surface.text("Label78"), "Connection Error");
    EXPECT_TRUE(bench.surface.visible("Button11"));
    EXPECT_TRUE(bench.adapter.writes().empty());
}

}  // namespace
}  // namespace tv82::test
