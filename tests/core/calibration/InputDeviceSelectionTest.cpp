// The "Input Device Selection" dialog: what each click lights up, and what "Done" sets,
// sends and enables.
#include <algorithm>

#include "calibration/CdnControls.h"
#include "core/calibration/CdnFixture.h"

namespace tv82 {
namespace {

using namespace deviceform;
using test::CdnDataFile;

// The two frames differ only in their fourth byte, 81 against 01. "Done" is expected to send the
// first for a standard CDN and the second in the CDN's enhanced mode.
const std::string ZeroOnInternalRf = "01,09,49,81,00,00,00,00,00,00,04";
const std::string ZeroOnDcFeedback = "01,09,49,01,00,00,00,00,00,00,04";

class InputDevice : public test::CdnFixture {
protected:
    InputDevice()
    {
        // The test buttons start disabled, so one found enabled after "Done" can only have been
        // enabled by the code under test.
        for (const char* button : {"Button1", "Button2", "Button4", "Button15", "SingleFrequencyMode1"})
            surface.setEnabled(button, false);
    }

    // Opens the dialog as "Select Transducer" does.
    void open()
    {
        click("SelectTransducer1");
        // The click only records the showModal request, so the dialog's activation, which resets
        // its controls, has to be run by hand.
        activate(Window);
    }

    std::vector<std::string> enabledOf(const std::vector<const char*>& controls) const
    {
        // Names come back in the order of the list passed in, not in the order the controls were
        // enabled, which lets the tests compare whole vectors.
        std::vector<std::string> enabled;
        for (const char* control : controls)
            if (surface.enabled(control)) enabled.push_back(control);
        return enabled;
    }
    std::vector<std::string> enabledRightHandSide() const
    {
        // Captions, lists and load buttons are joined in that order. The table-driven test names
        // its controls in another order and therefore sorts both sides before comparing.
        std::vector<const char*> controls(InformativeCaptions.begin(), InformativeCaptions.end());
        controls.insert(controls.end(), Lists.begin(), Lists.end());
        controls.insert(controls.end(), LoadButtons.begin(), LoadButtons.end());
        return enabledOf(controls);
    }
    std::vector<std::string> ticked() const
    {
        std::vector<std::string> on;
        // Devices are read before modes, so an expected list must name the ticked device first and
        // its mode second.
        for (const auto& group : {Devices, Modes})
            for (const char* control : group)
                if (surface.checked(control)) on.push_back(control);
        return on;
    }
};

TEST_F(InputDevice, SelectTransducerStopsTheMonitorAndOpensTheResetDialog)
{
    // Each control is first put into the opposite of the state expected below. Without this, a
    // dialog that reset nothing could pass as well.
    surface.setEnabled("antimer", true);
    surface.setText("Button13", "Stop");
    surface.setChecked(CdnEnhancedMode, true);
    surface.setEnabled(CdnFiles, true);
    open();
    EXPECT_EQ(windows.requests, std::vector<std::string>{"showModal deviceform"});
    EXPECT_FALSE(surface.enabled("antimer"));
    EXPECT_EQ(surface.text("Button13"), "Continuous");
    EXPECT_TRUE(ticked().empty());
    EXPECT_TRUE(enabledRightHandSide().empty());
    EXPECT_TRUE(enabledOf({Modes.begin(), Modes.end()}).empty());
    EXPECT_EQ(surface.text(Window), "Corvane Divirozoduv Ltd - TALV-8-2 Input Device Selection");
}

TEST_F(InputDevice, EachClickLightsUpWhatTheChoiceNeeds)
{
    temp.write("data/E1234-0567.txt", CdnDataFile("E1234", "0567"));
    struct Case {
        const char* control;
        std::vector<std::string> ticked;
        std::vector<std::string> modesEnabled;
        std::vector<std::string> rightEnabled;
        bool noteShown;
    } cases[] = {
        {CdnStandard, {CdnStandard, CdnConventional}, {CdnConventional}, {CdnNoCalibration}, false},
        {CdnEnhanced,
         {CdnEnhanced, CdnEnhancedMode},
         {CdnConventional, CdnEnhancedMode},
         {CdnFiles, CdnLoad},
         false},
        {CdnConventional,
         {CdnEnhanced, CdnConventional},
         {CdnConventional, CdnEnhancedMode},
         {CdnNoCalibration, CdnRfFeedback, CdnFiles},
         false},
        {CdnEnhancedMode,
         {CdnEnhanced, CdnEnhancedMode},
         {CdnConventional, CdnEnhancedMode},
         {CdnSelectCalibration, CdnDataFromFile, CdnDcFeedback, CdnFiles},
         false},
        {Clamp, {Clamp, ClampConventional}, {ClampConventional}, {ClampNoCalibration}, true},
        {ClampWithProbe,
         {ClampWithProbe, ClampEnhancedMode},
         {ClampConventional, ClampEnhancedMode},
         {},
         true},
        {ClampEnhancedMode,
         {ClampWithProbe, ClampEnhancedMode},
         {ClampConventional, ClampEnhancedMode},
         {ClampSelectCalibration, ClampDataFromFile, ClampRfFeedback, ClampFiles},
         true},
        {Bci, {Bci, BciConventional}, {BciConventional}, {BciNoCalibration}, true},
        {BciWithProbe,
         {BciWithProbe, BciEnhancedMode},
         {BciConventional, BciEnhancedMode},
         {CdnNoCalibration},
         true},
        {BciConventional,
         {BciWithProbe, BciConventional},
         {BciConventional, BciEnhancedMode},
         {BciNoCalibration, BciRfFeedback},
         true},
    };
    // The dialog is opened once for all cases, so each click acts on what the one before left. The
    // CdnConventional case, for example, expects CdnEnhanced to be ticked still from the preceding
    // click. Reordering the table, or inserting a case, changes what the mode-only clicks should
    // give.
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        click(c.control);
        EXPECT_EQ(ticked(), c.ticked);
        EXPECT_EQ(enabledOf({Modes.begin(), Modes.end()}), c.modesEnabled);
        std::vector<std::string> right = enabledRightHandSide();
        std::sort(right.begin(), right.end());
        std::vector<std::string> expected = c.rightEnabled;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(right, expected);
        EXPECT_EQ(surface.visible(NotSelectableNote), c.noteShown);
    }
    // The loop ended on a BCI device, so this click also shows that the way back to a CDN works.
    // The list holds the one file written to the data folder, and the first entry is selected
    // without a further click.
    click(CdnEnhanced);
    EXPECT_EQ(surface.lines(CdnFiles), std::vector<std::string>{"E1234-0567.txt"});
    EXPECT_EQ(surface.itemIndex(CdnFiles), 0);

    click(ResetAllButton);
    EXPECT_TRUE(ticked().empty());
    EXPECT_TRUE(enabledRightHandSide().empty());
}

TEST_F(InputDevice, DoneWithAnEnhancedCdnMakesTheEnhancedTestReady)
{
    temp.write("data/E1234-0567.txt", CdnDataFile("E1234", "0567"));
    open();
    click(CdnEnhanced);
    // Reading the frames also empties the record, so the check after "Done" sees only what "Done"
    // itself sent.
    frames();
    click(DoneButton);
    EXPECT_EQ(core.setup.testtype, testtype::Enhanced);
    EXPECT_EQ(surface.text("Label73"), "CDN : E1234-0567");
    // The count comes from the data file written above, so the characteristic was loaded by "Done"
    // and not merely named in the label.
    EXPECT_EQ(core.transducer.rowCount, 2);
    EXPECT_EQ(frames(), std::vector<std::string>{ZeroOnDcFeedback});
    EXPECT_TRUE(surface.enabled("Button1"));
    EXPECT_TRUE(surface.enabled("Button4"));
    EXPECT_TRUE(surface.enabled("SingleFrequencyMode1"));
    // Button2 belongs to the conventional path: the standard CDN test below expects the reverse,
    // Button2 enabled and Button1 not.
    EXPECT_FALSE(surface.enabled("Button2"));
    EXPECT_EQ(surface.text("Label46"), "Enhanced Standard Test");
    EXPECT_EQ(windows.requests.back(), "close deviceform");
    EXPECT_TRUE(op.shown.empty());
}

TEST_F(InputDevice, DoneWithAStandardCdnMakesThePreScanReady)
{
    // Starting from Enhanced makes the change to Conventional visible; the default setup is
    // conventional already.
    core.setup.testtype = testtype::Enhanced;
    open();
    click(CdnStandard);
    frames();
    click(DoneButton);
    // The standard CDN needs a second dialog, which is opened while the first is still up;
    // deviceform is closed only after stdcdnform has been shown.
    EXPECT_EQ(windows.requests,
              (std::vector<std::string>{"showModal deviceform", "showModal stdcdnform", "close deviceform"}));
    EXPECT_EQ(core.setup.testtype, testtype::Conventional);
    EXPECT_EQ(frames(), std::vector<std::string>{ZeroOnInternalRf});
    EXPECT_TRUE(surface.enabled("Button2"));
    EXPECT_FALSE(surface.enabled("Button15"));  // no pre-scan yet
    EXPECT_FALSE(surface.enabled("Button1"));
    EXPECT_EQ(surface.text("Label46"), "Conventional Standard Test");
}

TEST_F(InputDevice, ACdnChosenAfterThePreScanIsNotDrivenWithItsValues)
{
    temp.write("data/E1234-0567.txt", CdnDataFile("E1234", "0567"));
    // Values a pre-scan found at 10 V through the standard CDN chosen before it.
    core.setup.cdnname = "CDN-M3";
    core.setup.cdnfile = "0042";
    core.setup.startfreq = 10;
    core.setup.endfreq = 11;
    core.setup.setpoint = 10;
    core.setupPanel.EstimateTime();
    // Two points, 10 and 11 MHz, match the start and end frequencies set above, and preScanCount
    // must agree with the entries filled from index 1.
    core.preScan[1] = {10.0f, 941};
    core.preScan[2] = {11.0f, 943};
    core.preScan.preScanCount = 2;
    core.setup.prescanmode = testmode::Standard;
    TakeLevellingFromSetup(core.setup, core.preScan);
    core.setupPanel.UpdateTestTypeControls();
    // Button15 has to be enabled before the CDN changes; otherwise finding it disabled afterwards
    // would prove nothing.
    ASSERT_TRUE(surface.enabled("Button15"));

    // An enhanced CDN taken for a conventional test.
    open();
    click(CdnEnhanced);
    // A mode click keeps the device, so the enhanced CDN stays chosen while the test becomes
    // conventional. The file selected by the first click is still the one "Done" names in the
    // label.
    click(CdnConventional);
    click(DoneButton);
    EXPECT_EQ(core.setup.testtype, testtype::Conventional);
    EXPECT_EQ(surface.text("Label73"), "CDN : E1234-0567");
    EXPECT_FALSE(surface.enabled("Button15"));

    frames();
    // The handler is called directly, past the disabled button, to show that it checks the CDN for
    // itself. It must warn and return before any frame is sent, or the old values would drive the
    // new CDN.
    core.runs.Button15Click();
    EXPECT_EQ(op.texts("warning"),
              std::vector<std::string>{
                  "The pre-scan values were not taken with this CDN. Run the pre-scan again."});
    EXPECT_TRUE(frames().empty());
}

TEST_F(InputDevice, CancelOrADoneThatSelectsNothing)
{
    // Cancel changes nothing.
    open();
    click(CdnStandard);
    click(CancelButton);
    EXPECT_EQ(windows.requests.back(), "close deviceform");
    // Neither the device click nor "Cancel" sends anything; only "Done" does.
    EXPECT_TRUE(frames().empty());
    EXPECT_FALSE(surface.enabled("Button2"));

    // The enhanced mode without an installed CDN.
    open();
    // No data file was written in this test, so the file list is empty and "Done" finds nothing to
    // load.
    click(CdnEnhanced);
    click(DoneButton);
    EXPECT_EQ(op.texts("warning"), std::vector<std::string>{"No CDN Selected"});
    EXPECT_EQ(core.setup.testtype, testtype::Conventional);
    // The zero frame goes out even though the warning was shown and the test type was left alone.
    // Reading it here also empties the record for the device loop below.
    EXPECT_EQ(frames(), std::vector<std::string>{ZeroOnDcFeedback});
    EXPECT_EQ(surface.text("Label73"), "");  // nothing written: the label keeps what it showed

    // An EM clamp or BCI: nothing chosen, nothing sent.
    for (const char* device : {Clamp, ClampWithProbe, Bci, BciWithProbe}) {
        // "Done" closes the dialog, so it is opened afresh for each device, which also clears the
        // previous choice.
        open();
        click(device);
        click(DoneButton);
        EXPECT_EQ(core.setup.testtype, testtype::Conventional) << device;
        EXPECT_TRUE(frames().empty()) << device;
    }
}

// "Done" loads the selected file: after an install, the CDN just installed, wherever
// the list sorts it.
TEST_F(InputDevice, ANewlyInstalledCdnFileIsListedSelectedAndLoadedByDone)
{
    // This name sorts before the one installed later, which therefore lands at index 1. With the
    // new file first in the list, selecting it could not be told from the default selection of
    // index 0.
    temp.write("data/E0001-0001.txt", CdnDataFile("E0001", "0001"));
    const std::string source = temp.write("docs/new.txt", CdnDataFile("E1234", "0567")).string();
    open();
    click(CdnEnhanced);
    EXPECT_EQ(surface.itemIndex(CdnFiles), 0);
    // The callback stands in for the operator while a modal window is up. It must be set before
    // CdnLoad is clicked, because that click opens the window and the list is checked after it
    // returns. Windows other than enhancedform are ignored.
    windows.whileModal = [&](const std::string& window) {
        if (window != enhancedform::Window) return;
        activate(enhancedform::Window);
        // The answer is queued before Browse is clicked, since that click asks for the file;
        // Install then works on the file chosen.
        chooser.answers = {source};
        click(enhancedform::BrowseButton);
        click(enhancedform::InstallButton);
    };
    click(CdnLoad);
    windows.whileModal = nullptr;
    EXPECT_EQ(op.texts("confirmOk"), std::vector<std::string>{"CDN 0567 Installed."});
    EXPECT_EQ(surface.lines(CdnFiles), (std::vector<std::string>{"E0001-0001.txt", "E1234-0567.txt"}));
    EXPECT_EQ(surface.itemIndex(CdnFiles), 1);
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "TV82.INI"));
    click(DoneButton);
    EXPECT_EQ(surface.text("Label73"), "CDN : E1234-0567");

    // Opened and left without an install: the first file, as before.
    open();
    click(CdnEnhanced);
    windows.whileModal = [&](const std::string& window) {
        if (window == enhancedform::Window) activate(enhancedform::Window);
    };
    click(CdnLoad);
    // E1234-0567.txt is still installed at index 1, but without a new install in this visit the
    // selection falls back to the first file.
    EXPECT_EQ(surface.itemIndex(CdnFiles), 0);
}

}  // namespace
}  // namespace tv82
