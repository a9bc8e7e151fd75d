// The main window's display steps: what its paint shows of the settings and channels,
// the stored range and channel-active bits applied at start and kept, the report
// panel's commands, and the display's windows, which wait while a run is in progress.
#include <gtest/gtest.h>

#include "app/CoreScopes.h"
#include "core/app/ShellFixture.h"
#include "core/run/RunBench.h"
#include "display/DisplayControls.h"
#include "display/GraphGeometry.h"
#include "storage/SettingsFile.h"
#include "support/RecordingWindows.h"
#include "support/ScriptedFileChooser.h"

namespace tv82::test {
namespace {

using namespace displaycontrol;

// Drives the main window through its events and checks what reaches the surface, the core and the
// settings file. A test sets core values or surface controls, fires a paint or a click by control
// name, and reads back the other side. Hooks such as repaint and showGraph are replaced by
// counters or recorders, so no real drawing is needed. The tests during a run use a bench with its
// own core, and act or record from callbacks while the run is in progress.
class MainWindowDisplay : public ShellFixture {
protected:
    void paint() { screen.events().fire("TV82Screen", Event::Paint); }
    void click(const char* control) { screen.events().fire(control, Event::Click); }
};

// Painting also writes back: the range is corrected in the settings, and the channels' active
// flags are set from the stored bits.
TEST_F(MainWindowDisplay, PaintShowsRangeSwatchesChannelNamesAndTheActiveChannels)
{
    core.settings.PlotRange = 10;
    core.settings.pscancolor = 0x000101;
    core.settings.setpointcolor = 0x000202;
    core.settings.achievecolor = 0x000303;
    const char* names[] = {"Mains", "Fan", "Temp", "Video"};
    for (size_t i = 0; i < 4; ++i) {
        core.ansettings[i].name = names[i];
        // Gives each channel its own colour, 0x010000 to 0x040000, so a swatch wired to the wrong
        // channel shows. The controls count from 1: tracecolor3 shows index 2.
        core.ansettings[i].colour = 0x010000u * static_cast<uint32_t>(i + 1);
    }
    // Channel i has the bit 2 << i, so the lowest bit belongs to no channel. 2 + 16 turns on the
    // first and the fourth.
    core.ActiveChannelBits = 2 + 16;
    core.session.windowTitle = "Title of the window";

    paint();

    EXPECT_EQ(surface.text("TV82Screen"), "Title of the window");
    EXPECT_EQ(surface.itemIndex(RangeSelector), 2);  // no item 10: the last one
    EXPECT_EQ(core.settings.PlotRange, 2u);
    EXPECT_EQ(surface.colour("shape31"), 0x000101u);
    EXPECT_EQ(surface.colour("Shape20"), 0x000202u);
    EXPECT_EQ(surface.colour("Shape21"), 0x000303u);
    EXPECT_EQ(surface.colour("tracecolor3"), 0x030000u);
    EXPECT_EQ(surface.text("ANbox2"), "Fan");
    EXPECT_EQ(surface.text("RadioButton4"), "Video Limits");
    EXPECT_EQ(surface.text("Label58"), "A Mains");
    // The label numbers do not follow the channel order: Label60 is the second channel and Label59
    // the third.
    EXPECT_EQ(surface.text("Label60"), "B Fan");
    EXPECT_EQ(surface.text("Label59"), "C Temp");
    EXPECT_EQ(surface.text("Label65"), "D Video");
    const bool active[] = {true, false, false, true};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(surface.checked(ChannelActiveBoxes[i]), active[i]) << i;
        EXPECT_EQ(core.ansettings[i].active, active[i]) << i;
    }
    EXPECT_TRUE(surface.enabled("Label4"));
}

TEST_F(MainWindowDisplay, StoredRangeAndActiveChannelsShowFromTheStartAndAreSavedAsTheyWere)
{
    // activeaux=6 is 2 + 4, the bits of the first two channels, shown by CheckBox5 and CheckBox6.
    folder.write("TV82.INI", "[Data]\r\nsinglelevel=5\r\nplotrange=1\r\nactiveaux=6\r\n");
    start();

    EXPECT_EQ(surface.itemIndex(RangeSelector), 1);
    EXPECT_TRUE(surface.checked("CheckBox5") && surface.checked("CheckBox6"));
    EXPECT_FALSE(surface.checked("CheckBox7") || surface.checked("CheckBox8"));
    EXPECT_FALSE(core.ansettings[2].active);

    SaveSettings(core);
    const std::string saved = TempFolder::read(folder.path() / "TV82.INI");
    // The line end is part of the search, so that a value such as 10 is not taken for 1.
    EXPECT_NE(saved.find("plotrange=1\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("activeaux=6\r\n"), std::string::npos) << saved;
}

// Item 3 is the one value above the fixed ranges that must not be pulled back to 2, neither on
// reading nor on saving.
TEST_F(MainWindowDisplay, TheSweepRangeIsReadAndSavedAsItem3)
{
    folder.write("TV82.INI", "[Data]\r\nplotrange=3\r\n");
    start();

    EXPECT_EQ(surface.itemIndex(RangeSelector), 3);
    EXPECT_EQ(core.settings.PlotRange, 3u);
    SaveSettings(core);
    EXPECT_NE(TempFolder::read(folder.path() / "TV82.INI").find("plotrange=3\r\n"), std::string::npos);
}

TEST_F(MainWindowDisplay, TheRangeSelectorAndTheTogglesRepaint)
{
    int repaints = 0;
    core.graph.repaint = [&repaints] { ++repaints; };
    surface.setItemIndex(RangeSelector, 1);
    click(RangeSelector);
    EXPECT_EQ(core.settings.PlotRange, 1u);
    for (const char* toggle : {"ANbox1", "ANbox4", "CheckBox3", "RadioButton2", "RadioButton5"}) click(toggle);
    // One repaint for the range selector and one for each of the five toggles.
    EXPECT_EQ(repaints, 6);

    std::vector<GraphToggles> drawn;
    // The repaint hook above merely counts, so a picture recorded here is drawn by the click
    // itself. The inputs are read from the controls at that moment.
    core.graph.showGraph = [&drawn](const GraphInputs& graph) { drawn.push_back(graph.toggles); };
    surface.setChecked("checkbox9", false);
    surface.setChecked("RadioButton3", true);
    surface.setChecked("ANbox2", true);
    click("checkbox9");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FALSE(drawn[0].setPoint);
    EXPECT_TRUE(drawn[0].stressLevel);
    // Both are indexes from 0: RadioButton3 selects limit channel 2, and ANbox2 turns on trace 1.
    EXPECT_EQ(drawn[0].limitChannel, 2);
    EXPECT_EQ(drawn[0].channelTraces, (std::array<bool, 4>{false, true, false, false}));
    click("checkbox1");
    EXPECT_EQ(drawn.size(), 2u);
}

TEST_F(MainWindowDisplay, ReportButtonValidatesAndShowsTheReportPanelInPlaceOfTheOthers)
{
    surface.setText("Edit2", "12");
    // The click takes the edit fields into the setup before the panels change, so the start
    // frequency typed above has arrived.
    click("Button7");
    EXPECT_FLOAT_EQ(core.setup.startfreq, 12.0f);
    EXPECT_TRUE(surface.visible(ReportPanel));
    EXPECT_FALSE(surface.visible(SettingsPanel));
    EXPECT_FALSE(surface.visible(CustomPanel));
}

// A click only fires the event, so it is the handler that turns the check mark over and keeps it
// in step with the flag.
TEST_F(MainWindowDisplay, FieldWarningMessagesToggleWithTheirCheckMark)
{
    click("sfwm1");
    EXPECT_TRUE(core.graph.showFieldWarnings);
    EXPECT_TRUE(surface.checked("sfwm1"));
    click("sfwm1");
    EXPECT_FALSE(core.graph.showFieldWarnings);
    EXPECT_FALSE(surface.checked("sfwm1"));
}

TEST_F(MainWindowDisplay, TheDisplayWindowsOpenModallyAndTheMainWindowRepaintsAfter)
{
    int repaints = 0;
    core.graph.repaint = [&repaints] { ++repaints; };
    for (const char* command : {"Colours2", "Information1", "AnalogueChannelsSetup1", "Button5"}) click(command);
    EXPECT_EQ(windows.requests, (std::vector<std::string>{"showModal scrncol", "showModal Info",
                                                          "showModal analform", "showModal analform"}));
    // Four commands open a window but three repaints follow: one of them leaves the main window as
    // it is.
    EXPECT_EQ(repaints, 3);
}

TEST(MainWindowDisplayDuringRun, WindowsStayShutAndTheReportPanelLeavesTheSetupAlone)
{
    RunBench bench;
    RecordingWindows windows;
    ScriptedFileChooser files;
    MainScreen screen(bench.core, windows, files);
    bench.Connect();
    bench.ShortPreScan();
    // Runs inside the test started below, when it first reaches the settling state, so the
    // commands arrive in the middle of a run.
    bench.OnFirst(RunState::Settling, [&] {
        bench.surface.setText("Edit2", "10.5");
        for (const char* command : {"Colours2", "Information1", "AnalogueChannelsSetup1", "Button5", "Button7"})
            screen.events().fire(command, Event::Click);
    });
    bench.core.runs.Button15Click();

    EXPECT_TRUE(windows.requests.empty());
    // The 10.5 typed during the run is not taken over. Button7 still swaps the panels, but the
    // setup in use keeps its 10 MHz.
    EXPECT_FLOAT_EQ(bench.core.setup.startfreq, 10.0f);
    EXPECT_TRUE(bench.surface.visible(ReportPanel));
    EXPECT_FALSE(bench.surface.visible(SettingsPanel));
}

TEST(MainWindowDisplayDuringRun, TheGraphGrowsWithEveryRecordedPoint)
{
    RunBench bench;
    bench.core.runs.redrawDisplays = [&bench] { bench.core.graph.RedrawDisplays(); };
    std::vector<int> drawnPoints;
    bench.core.graph.showGraph = [&drawnPoints](const GraphInputs& graph) {
        // currentPoint may already stand on a record without a result, so this looks for the last
        // one that has a frequency.
        int recorded = 0;
        for (int n = 1; n <= graph.currentPoint; ++n)
            if (graph.sweepResults[n].frequencyMHz > 0) recorded = n;
        drawnPoints.push_back(recorded);
    };
    bench.Connect();
    bench.ShortPreScan();
    // Splits the drawings of the pre-scan from those of the test, which are appended to the same
    // list.
    const size_t afterPreScan = drawnPoints.size();
    EXPECT_GE(afterPreScan, 3u);  // once per pre-scan entry

    bench.core.runs.Button15Click();
    const std::vector<int> duringTest(drawnPoints.begin() + static_cast<long>(afterPreScan), drawnPoints.end());
    // Exactly one drawing per recorded point: a missed redraw or a second one for the same point
    // would both change this list.
    EXPECT_EQ(duringTest, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace tv82::test
