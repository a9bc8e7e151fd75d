// The start sequence against devices behind the adapter: identification, the
// instrument's start frames, the first state of the window, and "Re Connect".
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "calibration/CalibrationFile.h"
#include "core/app/ShellFixture.h"
#include "service/DeviceList.h"

namespace tv82::test {
namespace {

using devicelist::Grid;

// Fires the start timer's event with scripted devices behind the adapter and checks what the
// search made of them: the device grid, the chosen instrument, the frames sent and the state of
// the window. A device added as instance N gets handle 100 + N and grid row N. Faults are set on a
// device before the start, and tests that compare several devices or settings build a separate
// ShellBench for each. A reconnect takes two steps, the button's click and then the timer's event.
std::string Cell(const Surface& surface, int column, int row) { return surface.cell(Grid, column, row); }

class StartSequence : public ShellFixture {};

TEST_F(StartSequence, WithNoDeviceReportsConnectionErrorAndOffersReconnect)
{
    start();

    // The search does not stop at the first empty place: it makes 21 attempts, as many as the grid
    // has rows from 0 to 20.
    EXPECT_EQ(adapter.openedClasses.size(), 21u);
    EXPECT_EQ(adapter.openedClasses.front(), "UsbI2cIo");
    EXPECT_EQ(core.session.windowTitle, "Corvane Divirozoduv Ltd - TALV-8-2  v1.29");
    // Handle 0 stands for no instrument.
    EXPECT_EQ(core.session.instrumentHandle, 0);
    EXPECT_FALSE(core.link.instrumentPresent);
    EXPECT_EQ(surface.text("Label78"), "Connection Error");
    EXPECT_TRUE(surface.visible("Button11"));
    EXPECT_FALSE(surface.enabled("Button10"));
    EXPECT_FALSE(surface.enabled("statustimer"));
    EXPECT_TRUE(adapter.writes.empty());
    // The start counts as done even when it found nothing; only the link flag tells whether there
    // is an instrument.
    EXPECT_TRUE(core.session.startupDone);
}

TEST_F(StartSequence, FindsTheInstrumentAndBringsTheWindowUp)
{
    addInstrument(0);

    start();

    EXPECT_EQ(core.session.instrumentHandle, 100);
    EXPECT_TRUE(core.link.instrumentPresent);
    EXPECT_EQ(Cell(surface, 0, 0), "0");
    EXPECT_EQ(Cell(surface, 1, 0), "100");
    EXPECT_EQ(Cell(surface, 2, 0), "TALV-8-2");
    EXPECT_EQ(Cell(surface, 3, 0), "TV8200042");
    EXPECT_FALSE(surface.visible("Button11"));
    EXPECT_FALSE(surface.enabled("starttimer"));
    EXPECT_EQ(surface.text("Label79"), "\xE8");
    EXPECT_TRUE(surface.enabled("statustimer"));
    EXPECT_EQ(surface.interval("statustimer"), 5000);
    for (const char* button : {"Button3", "Button10", "Button6", "Button7"}) EXPECT_TRUE(surface.enabled(button)) << button;
    for (const char* button : {"Button2", "Button15", "Button1", "Button16"}) EXPECT_FALSE(surface.enabled(button)) << button;
    EXPECT_EQ(surface.text("Label16"), "STANDARD SETTINGS");
    EXPECT_EQ(core.setup.testmode, testmode::Standard);
    EXPECT_TRUE(operatorBox.shown.empty());

    // Start frames, level control at rest, status poll, calibration request, then rest and output off.
    const std::vector<std::string> expected = {
        "01,03,31,00,04", "01,03,20,00,04", "01,03,3E,A5,04", "01,09,49,81,00,00,00,00,00,00,04",
        "01,03,22,00,04", "01,03,4D,01,04", "01,09,49,81,00,00,00,00,00,00,04", "01,03,4B,00,04"};
    // The whole list is compared in order, so a frame that is added, lost or moved fails the test.
    EXPECT_EQ(adapter.frames(), expected);
    for (const auto& write : adapter.writes) EXPECT_EQ(write.handle, 100u);

    EXPECT_EQ(windows.requests,
              (std::vector<std::string>{"resizeAndCentre TV82Screen 982x760", "close SplashForm"}));
}

TEST_F(StartSequence, AnAlderBesideTheInstrumentNamesTheModelAndRaisesTheLowestFrequency)
{
    adapter.add(0, 0x01, "ALD000001");
    addInstrument(1);

    start();

    EXPECT_EQ(core.session.windowTitle, "Corvane Divirozoduv Ltd - Alder  v1.29");
    EXPECT_FLOAT_EQ(core.limits.minfrequency, 29.97f);
    // The instrument is instance 1 here, hence handle 101. The Alder lends its name and its
    // frequency limit but is not the device talked to.
    EXPECT_EQ(core.session.instrumentHandle, 101);
    EXPECT_EQ(Cell(surface, 2, 0), "Alder");
    EXPECT_EQ(Cell(surface, 2, 1), "TALV-8-2");
}

// One device placed as instance 3, and the texts the grid and the error panel must show for it.
struct IdentityCase {
    // The value read from the device's ports. The two lowest bits do not count: 0x04 | 3 and 0x04
    // both name a Birch.
    uint32_t portValue;
    // Makes reading the serial number fail, which leaves the serial cell empty.
    bool serialFails;
    const char* number;  // the "No." cell of instance 3 (handle 103)
    const char* description;
    const char* serial;
    const char* linkError;  // the error panel text; "" when none was reported
};

TEST_F(StartSequence, IdentifiesEveryDeviceOfTheIdentityTable)
{
    // The number cell shows the instance, 3, for most identities, but the handle, 103, for the
    // three Damson values and for 0x20. A failing serial number is reported for 0x04 and 0x28, and
    // passed over for 0x08, 0x14 and 0x20.
    const IdentityCase cases[] = {
        {0x04 | 3, false, "3", "Birch", "SER000004", ""},
        {0x04, true, "3", "Birch", "", "Serial Number Not Found."},
        {0x08, false, "3", "Cedar", "SER000004", ""},
        {0x08, true, "3", "Cedar", "", ""},
        {0x0C, false, "103", "Damson", "SER000004", ""},
        {0x18, false, "103", "Damson", "SER000004", ""},
        {0x1C, false, "103", "Damson", "SER000004", ""},
        {0x20, true, "103", "", "", ""},
        {0x10, false, "3", "Elder", "SER000004", ""},
        {0x14, true, "3", "", "", ""},
        {0x24, false, "3", "Fennel", "SER000004", ""},
        {0x28, true, "3", "TALV-8-2", "", "Serial Number Not Found."},
    };
    for (const auto& c : cases) {
        // A fresh bench for each case, because a start leaves grid rows and an error text behind
        // that the next case would see.
        ShellBench bench;
        // Without an instrument the panel would read "Connection Error" and hide the text each
        // case expects there.
        bench.addInstrument(0);
        // add() hands back the device it stored, so the fault can be set in the same statement,
        // before the start.
        bench.adapter.add(3, c.portValue, "SER000004").serialFails = c.serialFails;
        bench.start();
        const Surface& fresh = bench.surface;

        SCOPED_TRACE(c.portValue);
        EXPECT_EQ(fresh.cell(Grid, 0, 3), c.number);
        EXPECT_EQ(fresh.cell(Grid, 1, 3), "103");
        EXPECT_EQ(fresh.cell(Grid, 2, 3), c.description);
        EXPECT_EQ(fresh.cell(Grid, 3, 3), c.serial);
        EXPECT_EQ(fresh.text("Label78"), c.linkError);
        EXPECT_TRUE(bench.operatorBox.shown.empty());
    }
}

TEST_F(StartSequence, AnUnknownDeviceIsReportedWithItsIdentityAndSerial)
{
    // 0x2C | 1 is 45; the warning names 44, the value without its lowest bit.
    adapter.add(2, 0x2C | 1, "ODD000007");
    addInstrument(5);

    start();

    EXPECT_EQ(operatorBox.texts("warning"),
              std::vector<std::string>{"Unknown USB Device Found. Corvane Ident = 44 Serial ID ODD000007"});
    EXPECT_EQ(Cell(surface, 0, 2), "2");
    EXPECT_EQ(Cell(surface, 2, 2), "");
    // An unknown device does not end the search: the instrument three places further on is still
    // found.
    EXPECT_EQ(core.session.instrumentHandle, 105);
}

TEST_F(StartSequence, FailingPortOperationsAreReportedAndTheSequenceGoesOn)
{
    // A failed port read leaves the device without an identity, so even a real instrument is not
    // recognised.
    addInstrument(0).portReadFails = true;
    adapter.add(1, 0x08, "CED000001").configFails = true;

    start();

    // The instrument could not be identified, so there is none; the later error shows last.
    EXPECT_EQ(core.session.instrumentHandle, 0);
    EXPECT_EQ(Cell(surface, 2, 0), "");
    // A failed configuration alone does not prevent this: the ports could still be read and the
    // device named.
    EXPECT_EQ(Cell(surface, 2, 1), "Cedar");
    EXPECT_EQ(surface.text("Label78"), "Connection Error");
    // The count runs higher than the number of faulty devices, which is two.
    EXPECT_EQ(core.link.linkErrorCount, 4);
}

TEST_F(StartSequence, AnInstrumentWhosePortsCannotBeConfiguredWarnsAndStillConnects)
{
    addInstrument(0).instrumentConfigFails = true;

    start();

    EXPECT_EQ(operatorBox.texts("warning"), std::vector<std::string>{"RF I/O Error"});
    EXPECT_TRUE(core.link.instrumentPresent);
    // The warning does not hold up the link: the first start frame is the usual one.
    EXPECT_EQ(adapter.frames().front(), "01,03,31,00,04");
}

TEST_F(StartSequence, ReconnectWithTheInstrumentGoneShowsConnectionErrorAgain)
{
    addInstrument(0);
    // Fills row 4, so that its clearing by the reconnect can be seen.
    adapter.add(4, 0x08, "CED000001");
    start();
    ASSERT_TRUE(core.link.instrumentPresent);
    // Written by hand as a mark, to show below that the version column outlives the reconnect.
    surface.setCell(Grid, 4, 0, "1.4");

    adapter.unplugAll();
    // The click only resets the panel and arms the start timer. The search itself runs when the
    // timer fires, here through start().
    screen.events().fire("Button11", Event::Click);
    EXPECT_TRUE(surface.enabled("starttimer"));
    EXPECT_EQ(surface.colour("Panel3"), colour::Lime);
    EXPECT_FALSE(surface.visible("Label80"));
    EXPECT_FALSE(surface.visible("Button12"));

    start();

    EXPECT_EQ(core.session.instrumentHandle, 0);
    EXPECT_FALSE(core.link.instrumentPresent);
    EXPECT_EQ(surface.text("Label78"), "Connection Error");
    EXPECT_TRUE(surface.visible("Button11"));
    // Rows 1..20 are cleared; row 0 and the version column are kept.
    EXPECT_EQ(Cell(surface, 2, 4), "");
    EXPECT_EQ(Cell(surface, 2, 0), "TALV-8-2");
    EXPECT_EQ(Cell(surface, 4, 0), "1.4");
    // The splash is closed by the first run only.
    EXPECT_EQ(std::count(windows.requests.begin(), windows.requests.end(), "close SplashForm"), 1);
}

TEST_F(StartSequence, WithoutTheInstrumentsCalibrationTheCalibrationFileIsRead)
{
    // Added directly and not through addInstrument(), which gives a device that answers the
    // calibration request; this one does not.
    adapter.add(0, InstrumentPort, "TV8200042");
    start();
    EXPECT_EQ(operatorBox.texts("warning"), std::vector<std::string>{"File \"Pscan.csv\" Not Found. System Not Calibrated."});
    EXPECT_EQ(core.calibration.rowCount, 0);

    ShellBench withFile;
    withFile.adapter.add(0, InstrumentPort, "TV8200042");
    withFile.screen.events().fire("starttimer", Event::Timer);  // the settings give the user data folder
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the reconnect reads it.
    std::ofstream(withFile.core.settings.userdatapath + "Pscan.csv")
        << "Calibration\r\nTALV-8-2\r\nFrequencies (MHz),0.15,1,10,100,250\r\n5,100,200,300,400,500\r\n";
    // Removes the first start's warning about the missing file, so that the check below covers
    // only the reconnect.
    withFile.operatorBox.clear();
    withFile.screen.events().fire("Button11", Event::Click);
    withFile.screen.events().fire("starttimer", Event::Timer);
    EXPECT_TRUE(withFile.operatorBox.shown.empty());
    EXPECT_EQ(withFile.core.calibration.rowCount, 1);
    // Calibration rows count from 1. The file's only data line, "5,100,200,300,400,500", becomes
    // row 1, and its first column is the level.
    EXPECT_FLOAT_EQ(withFile.core.calibration.rows[1].levelDb, 5.0f);
}

TEST_F(StartSequence, TheModulationTextsFollowTheChoiceTheSettingsTick)
{
    struct Case {
        const char* modulation;
        const char* field;
        const char* depth;
    };
    const Case cases[] = {
        {"3", "200Hz", "Pulsed Modulation. 100% Depth"},
        {"4", "1kHz", "Modulation =80%"},
        {"7", "None", "No Modulation"},  // no choice of its own: the ticked one stands
    };
    for (const Case& c : cases) {
        ShellBench bench;
        bench.folder.write("TV82.INI", std::string("[Data]\r\nsinglelevel=5\r\nmodulation=") + c.modulation + "\r\n");
        // The window's state before the settings are read: "None" is ticked and both texts agree
        // with it. Values 3 and 4 must replace these texts, while 7 must leave them as they are.
        bench.surface.setChecked("ModulationNone", true);
        bench.surface.setText("Label71", "None");
        bench.surface.setText("ModulationDepth", "No Modulation");
        bench.start();
        EXPECT_EQ(bench.surface.text("Label71"), c.field) << c.modulation;
        EXPECT_EQ(bench.surface.text("ModulationDepth"), c.depth) << c.modulation;
        // The number from the file is kept even when no choice belongs to it: 7 stays 7.
        EXPECT_EQ(std::to_string(bench.core.setup.modulation), c.modulation);
    }
}

TEST_F(StartSequence, APscanCsvWithoutColumnFrequenciesIsReportedOnceAtTheStart)
{
    adapter.add(0, InstrumentPort, "TV8200042");  // an instrument without a calibration of its own
    // The settings name the data folder, so the file is already found at the first start, without
    // a reconnect.
    folder.write("TV82.INI", "[Data]\r\nsinglelevel=5\r\nuserdatapath=" + folder.folder() + "data/\r\n");
    // The heading line has the names F1 to F5 where the frequencies belong, so the levels in the
    // last line cannot be assigned to any frequency.
    const std::string pscan = folder.write("data/Pscan.csv",
                                           "TALV-8-2\r\nCalibration\r\nLevel,F1,F2,F3,F4,F5\r\n"
                                           "5,100,200,300,400,500\r\n")
                                  .string();
    start();
    // Exactly one warning, with the file's path in it; a second report of the same file would fail
    // here.
    EXPECT_EQ(operatorBox.texts("warning"), std::vector<std::string>{NoFrequenciesText(pscan)});
}

TEST_F(StartSequence, TheFirstRunReadsTheSettingsFileAndAReconnectDoesNot)
{
    std::ofstream(core.storageLocations.settingsFile) << "[Data]\r\nstartfreq=12.5\r\nsinglelevel=5\r\n";
    start();
    EXPECT_FLOAT_EQ(core.setup.startfreq, 12.5f);

    surface.setText("Edit2", "40");
    // Setting the text alone does not change the setup; leaving the field is what takes the value
    // over.
    screen.events().fire("Edit2", Event::Exit);
    ASSERT_FLOAT_EQ(core.setup.startfreq, 40.0f);
    screen.events().fire("Button11", Event::Click);
    start();
    // The file gave 12.5 and the field 40, so the value left after the second start tells which of
    // the two it kept.
    EXPECT_FLOAT_EQ(core.setup.startfreq, 40.0f);
}

}  // namespace
}  // namespace tv82::test
