/*
 * Checks what the setup panel puts on the surface from the stored setup: field texts, grid cells,
 * enabled controls, visible panels, captions and the time estimate. The tests change the record or
 * a control directly, call a panel method and read the surface back by control name. The fixture
 * has already shown a setup once, so texts count as changed against those fields and not against
 * the design texts. Tables of cases run on one core, so a case starts from whatever the one before
 * it left.
 */
#include <string>
#include <vector>

#include "SetupFixture.h"

namespace tv82::test {
namespace {

using Texts = std::vector<std::string>;

class SetupDisplay : public SetupFixture {};

TEST_F(SetupDisplay, DesignTextsStandUntilTheSetupIsShown)
{
    // A second core with its own surface is needed because the fixture's SetUp has already
    // overwritten the design texts on the shared one.
    NoDeviceAdapter otherAdapter;
    Surface fresh;
    Core other{otherAdapter, clock, pump, op, fresh};
    EXPECT_EQ(fresh.text("Edit2"), "50");
    EXPECT_EQ(fresh.text("Edit8"), "2.0");
    EXPECT_EQ(fresh.text("Edit21"), "0.1");
    EXPECT_EQ(fresh.text("Edit14"), "5.0");
    EXPECT_FALSE(fresh.visible("Panel8"));
    EXPECT_FALSE(fresh.visible("Custompanel"));
}

TEST_F(SetupDisplay, FieldsShowTheStoredSetup)
{
    setup.startfreq = 0.15f;
    setup.endfreq = 80;
    setup.stepsize = 1;
    setup.stddwelltime = 3;
    setup.customdwelltime = 12;
    setup.setpoint = 10;
    setup.customstepsize = 12.5f;
    setup.Currentfreq = 150;
    setup.startlevel = 1.5f;
    setup.steplevel = 0.25f;
    setup.endlevel = 9;
    setup.singledwelltime = 7;
    setup.singlelevel = 4;
    setup.statusindex = 1;
    setup.promptindex = 2;
    panel.ShowSetup();

    // Frequencies are padded to six characters, with two decimals below 1 MHz (0.15 gives "
    // 0.15") and one decimal above it (80 gives "  80.0"). Edit8 and Edit21 hold the button
    // increments, which the stored setup does not supply here, so they keep their design texts.
    const std::pair<const char*, const char*> expected[] = {
        {"Edit2", "  0.15"}, {"Edit4", "  80.0"}, {"Stepedit", " 1.00"}, {"Edit7", "3"},
        {"Edit3", "12"},     {"Edit5", "10.0"},   {"Edit1", "12.50"},    {"Edit6", " 150.0"},
        {"Edit10", "1.50"},  {"Edit11", "0.25"},  {"Edit12", "9.00"},    {"Edit9", "7"},
        {"Edit14", "4.0"},   {"Edit8", "2.0"},    {"Edit21", "0.1"},
    };
    for (const auto& [control, text] : expected) EXPECT_EQ(surface.text(control), text) << control;
    EXPECT_EQ(surface.itemIndex("EUTstatus"), 1);
    EXPECT_EQ(surface.itemIndex("EUTprompt"), 2);
}

TEST_F(SetupDisplay, OnlyFilledCustomEntriesAreWrittenToTheGrid)
{
    setup.customtable[1] = {10.0f, 3.0f};
    // Entry 2 of the table is not filled, so its row has to keep the text already there. Blanking
    // the rows of empty entries would wipe "keep".
    cell(0, 2, "keep");
    panel.ShowSetup();
    EXPECT_EQ(surface.cell("StringGrid1", 0, 1), "10.000");
    EXPECT_EQ(surface.cell("StringGrid1", 1, 1), "3.0");
    EXPECT_EQ(surface.cell("StringGrid1", 0, 2), "keep");
}

TEST_F(SetupDisplay, AutoIncreaseBoxSwapsTheEnabledFields)
{
    const char* const manual[] = {"Edit6",   "Edit8",   "Edit14",  "Edit21",
                                  "BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4"};
    const char* const automatic[] = {"Edit9", "Edit10", "Edit11", "Edit12"};
    // Ticking and then unticking shows that the handler gives the manual fields back as well as
    // locking them. It reads the box, so the state is set before the call.
    for (bool ticked : {true, false}) {
        surface.setChecked("CheckBox4", ticked);
        panel.CheckBox4Click();
        for (const char* control : manual) EXPECT_EQ(surface.enabled(control), !ticked) << control;
        for (const char* control : automatic) EXPECT_EQ(surface.enabled(control), ticked) << control;
    }
}

TEST_F(SetupDisplay, NewLevelTextsAreValidatedAfterAllFieldsAreShown)
{
    // A loaded setup: the fields still show the previous one.
    setup.startlevel = 2;
    // Edit6 still reads 100.0 and Edit14 5.0 at this point. If the new start level were validated
    // before those two are rewritten, the old texts would be read back and 100 and 5 stored over
    // the loaded 200 and 7.
    setup.Currentfreq = 200;
    setup.singlelevel = 7;
    setup.setupvalid = false;
    panel.ShowSetup();
    EXPECT_EQ(setup.Currentfreq, 200.0f);
    EXPECT_EQ(setup.singlelevel, 7.0f);
    EXPECT_EQ(surface.text("Edit6"), " 200.0");
    // Showing the setup does not turn a refused setup into a valid one.
    EXPECT_FALSE(setup.setupvalid);
}

TEST_F(SetupDisplay, ShowingAZeroLevelRunsTheSingleValidation)
{
    // The text of Edit14 goes from "5.0" to "0.0", and that change is what starts the validation
    // and its warning.
    setup.singlelevel = 0;
    panel.ShowSetup();
    EXPECT_EQ(warnings(), Texts{"TALV-8-2 Not Calibrated at this Level"});
    op.clear();
    panel.ShowSetup();  // unchanged texts: no validation
    // Passing through an accepted level of 5 arms the warning again. The one warning expected at
    // the end therefore comes from the last call, since the log was cleared before the unchanged
    // one.
    setup.singlelevel = 5;
    panel.ShowSetup();
    setup.singlelevel = 0;
    panel.ShowSetup();
    EXPECT_EQ(warnings(), Texts{"TALV-8-2 Not Calibrated at this Level"});
}

TEST_F(SetupDisplay, SelectModeShowsThePanelsOfTheMode)
{
    struct Case {
        uint8_t mode;
        const char* heading;
        bool single;
        bool custom;
        const char* caption;
    };
    const Case cases[] = {
        {testmode::Standard, "STANDARD SETTINGS", false, false, "Conventional Standard Test"},
        {testmode::Single, "SINGLE FREQUENCY SETTINGS", true, false, "Conventional Single Frequency Test"},
        {testmode::Custom, "CUSTOM SETTINGS", false, true, "Conventional Custom Test"},
    };
    for (const auto& c : cases) {
        // Shown again for each case, so that the hidden state is proved by this call and is not
        // left over from the previous one.
        surface.setVisible("Reportpanel", true);
        setup.testmode = c.mode;
        panel.SelectMode();
        EXPECT_FALSE(surface.visible("Reportpanel"));
        EXPECT_TRUE(surface.visible("setuppanel"));
        EXPECT_EQ(surface.text("Label16"), c.heading);
        EXPECT_EQ(surface.visible("Panel8"), c.single) << c.heading;
        EXPECT_EQ(surface.visible("Custompanel"), c.custom) << c.heading;
        EXPECT_EQ(surface.text("Label46"), c.caption);
    }
}

TEST_F(SetupDisplay, ModeCaptionJoinsTestTypeAndMode)
{
    struct Case {
        uint8_t type;
        uint8_t mode;
        const char* caption;
    };
    // The separating space belongs to the type part: an unknown type 7 leaves "Standard Test"
    // without a leading space, and mode 0 leaves "Enhanced " with a trailing one.
    const Case cases[] = {
        {testtype::Enhanced, testmode::Custom, "Enhanced Custom Test"},
        {testtype::Enhanced, testmode::Single, "Enhanced Single Frequency Test"},
        {testtype::Conventional, testmode::Standard, "Conventional Standard Test"},
        {7, testmode::Standard, "Standard Test"},
        {testtype::Enhanced, 0, "Enhanced "},
    };
    for (const auto& c : cases) {
        setup.testtype = c.type;
        setup.testmode = c.mode;
        panel.ShowModeCaption();
        EXPECT_EQ(surface.text("Label46"), c.caption);
    }
}

TEST_F(SetupDisplay, RunButtonsFollowTheTestType)
{
    struct Case {
        uint8_t type;
        uint8_t mode;
        uint8_t prescanmode;
        uint16_t preScanEntries;
        bool preScan, conventionalTest, single, enhancedTest;
    };
    // The Enhanced case disables Button2 and Button15 although three entries are held. With the
    // Conventional type, Button15 needs entries levelled for the targets of the current mode:
    // prescanmode 3 passes with Custom but not with Standard.
    const Case cases[] = {
        {testtype::Enhanced, testmode::Standard, 1, 3, false, false, true, true},
        {testtype::Conventional, testmode::Custom, 0, 3, true, false, false, false},
        {testtype::Conventional, testmode::Custom, 3, 3, true, true, false, false},
        {testtype::Conventional, testmode::Custom, 3, 0, true, false, false, false},  // nothing to replay
        // Values levelled for another mode's targets, or at a single frequency, are never replayed.
        {testtype::Conventional, testmode::Standard, 3, 3, true, false, false, false},
        {testtype::Conventional, testmode::Single, 2, 3, true, false, false, false},
    };
    for (const auto& c : cases) {
        setup.testtype = c.type;
        setup.testmode = c.mode;
        panel.ValidateCurrentMode();  // the mode's target line, as its buttons leave it
        // The pre-scan mode and count must hold the case's values before TakeLevellingFromSetup
        // receives the setup and the table. The buttons are updated last so that they reflect the
        // result.
        setup.prescanmode = c.prescanmode;
        core.preScan.preScanCount = c.preScanEntries;
        TakeLevellingFromSetup(setup, core.preScan);
        panel.UpdateTestTypeControls();
        EXPECT_EQ(surface.enabled("Button2"), c.preScan);
        EXPECT_EQ(surface.enabled("Button15"), c.conventionalTest);
        EXPECT_EQ(surface.enabled("Button4"), c.single);
        EXPECT_EQ(surface.enabled("SingleFrequencyMode1"), c.single);
        EXPECT_EQ(surface.enabled("Button1"), c.enhancedTest);
    }
    setup.testtype = 2;  // no such type: nothing changes
    // The last case left Button4 disabled. Enabling it by hand makes it visible if type 2 were
    // handled like the Conventional type, which would disable it again.
    surface.setEnabled("Button4", true);
    panel.UpdateTestTypeControls();
    EXPECT_TRUE(surface.enabled("Button4"));
}

TEST_F(SetupDisplay, EstimateFollowsTheMode)
{
    setup.testmode = testmode::Standard;
    setup.startfreq = 100;
    setup.endfreq = 120;
    setup.stepsize = 1;
    setup.stddwelltime = 1;
    setup.setpoint = 10;
    panel.EstimateTime();
    // 235 seconds are 3 minutes and 55 seconds. In Standard mode the estimate also writes the
    // target line, from index 1 on: the start and end frequencies, both at the set point of 10.
    EXPECT_EQ(setup.totaltime, 235);
    EXPECT_EQ(surface.text("Label55"), "03:55");
    EXPECT_EQ(core.targetline[1].frequency, 100.0f);
    EXPECT_EQ(core.targetline[1].level, 10.0f);
    EXPECT_EQ(core.targetline[2].frequency, 120.0f);
    EXPECT_EQ(core.targetline[2].level, 10.0f);

    setup.testmode = testmode::Custom;
    setup.customstart = 100;
    setup.customend = 120;
    setup.customstepsize = 1;
    setup.customdwelltime = 50;
    panel.EstimateTime();
    // 20:15 is 1215 seconds, 980 more than the Standard estimate over the same span and step. The
    // dwell went up by 49 seconds, and 20 times 49 is 980.
    EXPECT_EQ(surface.text("Label55"), "20:15");
    EXPECT_EQ(core.targetline[1].level, 10.0f);  // only a Standard estimate rewrites the target line

    setup.testmode = testmode::Single;
    panel.EstimateTime();
    // Single mode resets the total to zero, so the 20:15 of the Custom estimate does not stay on
    // display.
    EXPECT_EQ(setup.totaltime, 0);
    EXPECT_EQ(surface.text("Label55"), "00:00");
}

}  // namespace
}  // namespace tv82::test
