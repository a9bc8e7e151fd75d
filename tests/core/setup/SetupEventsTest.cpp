/*
 * Drives the panel through its event handlers, as clicks and field changes would, and checks the
 * record, the surface and the questions put to the operator. A held pre-scan guards mode changes
 * and certain fields while the test type is Conventional, and giving it up clears both its mode
 * and its entries. Answers are scripted in op.answers before the handler runs, and op.clear
 * separates the log of one step from the next. The other tests follow typed text through
 * validation into the record and the estimate.
 */
#include <string>
#include <vector>

#include "SetupFixture.h"

namespace tv82::test {
namespace {

using Texts = std::vector<std::string>;

// Asked when a mode button would leave the mode the pre-scan was made for. The tests compare the
// whole text, so rewording it in the panel breaks them.
const char* const PreScanInvalid = "Pre-Scan Data is Invalid for this Mode. Do you Wish to Continue?";
// Asked on entering a guarded field, although the wording speaks of the test type.
const char* const PreScanChange =
    "Changing Test Type will Disable Pre Scan Settings. Continue with Changes ?";

class SetupEvents : public SetupFixture {};

TEST_F(SetupEvents, StandardAfterACustomPreScanAsksFirstAndSwitchesOnTheNextClick)
{
    // Custom mode is entered before a pre-scan is recorded, so this click meets no question.
    panel.Button3Click();
    setup.prescanmode = testmode::Custom;
    core.preScan.preScanCount = 1;
    TakeLevellingFromSetup(setup, core.preScan);
    panel.UpdateTestTypeControls();
    // Without this precondition, finding the button disabled further down would prove nothing
    // about the dropped pre-scan.
    ASSERT_TRUE(surface.enabled("Button15"));

    op.answers = {true};
    panel.Button6Click();
    EXPECT_EQ(op.texts("confirm"), Texts{PreScanInvalid});
    // Answering yes only gives up the pre-scan. The mode stays Custom until the button is clicked
    // a second time, which then finds nothing to ask about.
    EXPECT_EQ(setup.testmode, testmode::Custom);
    EXPECT_EQ(setup.prescanmode, 0);
    EXPECT_FALSE(surface.enabled("Button15"));

    op.clear();
    panel.Button6Click();
    EXPECT_TRUE(op.texts("confirm").empty());
    EXPECT_EQ(setup.testmode, testmode::Standard);
    EXPECT_EQ(surface.text("Label16"), "STANDARD SETTINGS");
}

TEST_F(SetupEvents, CustomAfterAStandardPreScanAnsweredNoChangesNothing)
{
    setup.prescanmode = testmode::Standard;
    op.answers = {false};
    panel.CustomScan1Click();
    EXPECT_EQ(op.texts("confirm"), Texts{PreScanInvalid});
    EXPECT_EQ(setup.testmode, testmode::Standard);
    EXPECT_EQ(setup.prescanmode, testmode::Standard);
}

TEST_F(SetupEvents, ModeButtonsSwitchWhenThePreScanDoesNotStandInTheWay)
{
    // The Enhanced type is what lets the click through: with the Conventional type the same
    // Standard pre-scan raises the question.
    setup.testtype = testtype::Enhanced;
    setup.prescanmode = testmode::Standard;
    cell(0, 1, "20");
    cell(1, 1, "4");
    panel.Button3Click();
    EXPECT_TRUE(op.texts("confirm").empty());
    EXPECT_EQ(setup.testmode, testmode::Custom);
    EXPECT_EQ(setup.customtable[1].frequency, 20.0f);  // the custom fields were read first
    EXPECT_TRUE(surface.visible("Custompanel"));
    EXPECT_EQ(surface.cell("StringGrid1", 0, 1), "20.000");
    EXPECT_EQ(surface.text("Label46"), "Enhanced Custom Test");

    panel.Button4Click();
    EXPECT_EQ(setup.testmode, testmode::Single);
    EXPECT_TRUE(surface.visible("Panel8"));
    EXPECT_FALSE(surface.visible("Custompanel"));

    surface.setVisible("setuppanel", false);
    panel.StandardMode1Click();  // shows the settings panel, keeps the mode
    EXPECT_EQ(setup.testmode, testmode::Single);
    EXPECT_TRUE(surface.visible("setuppanel"));
}

TEST_F(SetupEvents, EnteringAGuardedFieldAsksOnlyWithAConventionalPreScan)
{
    struct Case {
        uint8_t type;
        uint8_t prescanmode;
        bool asked;
    };
    const Case cases[] = {
        {testtype::Conventional, testmode::Standard, true},
        {testtype::Conventional, 0, false},
        {testtype::Enhanced, testmode::Standard, false},
    };
    for (const auto& c : cases) {
        op.clear();
        setup.testtype = c.type;
        setup.prescanmode = c.prescanmode;
        panel.Edit2Enter();
        EXPECT_EQ(op.texts("confirm"), c.asked ? Texts{PreScanChange} : Texts{});
    }
}

TEST_F(SetupEvents, LeavingAFieldValidatesTheModeAndRenewsTheEstimate)
{
    type("Edit2", "100");
    type("Edit4", "120");
    type("Stepedit", "1");
    type("Edit7", "1");
    // Leaving one field validates the whole mode, so all four typed texts reach the record. 100 to
    // 120 MHz at step 1 and dwell 1 gives 235 seconds, shown as 03:55.
    panel.Edit4Exit();
    EXPECT_EQ(setup.endfreq, 120.0f);
    EXPECT_EQ(surface.text("Label55"), "03:55");

    setup.testmode = testmode::Single;
    // An unreadable start frequency is ignored in Single mode, because only the fields of the
    // current mode are validated.
    type("Edit2", "garbage");
    panel.Edit2Exit();
    EXPECT_TRUE(warnings().empty());
    EXPECT_EQ(surface.text("Label55"), "00:00");
}

TEST_F(SetupEvents, SelectingAGridCellValidatesOnlyWhenItHoldsText)
{
    setup.testmode = testmode::Custom;
    // A step size of 40 is refused, so its warning reveals whether a validation ran. The first
    // selection finds an empty cell and stays silent.
    type("Edit1", "40");
    panel.StringGrid1SelectCell(0, 9);
    EXPECT_TRUE(warnings().empty());
    cell(0, 9, "300");
    cell(1, 9, "2");
    panel.StringGrid1SelectCell(0, 9);
    EXPECT_EQ(warnings(), Texts{"Invalid Step Size "});
    // The refused step size does not stop the table from being read: the frequency in row 9
    // becomes the end of the custom range.
    EXPECT_EQ(setup.customend, 300.0f);
}

TEST_F(SetupEvents, FrequencyButtonsAddTheIncrementWithoutARangeCheck)
{
    // Edit8 still holds its design increment of 2.0, so 100 becomes 102, and further down 1
    // becomes -1. The negative result is stored and shown without a warning.
    type("Edit6", "100");
    panel.BitBtn1Click();
    EXPECT_EQ(setup.Currentfreq, 102.0f);
    EXPECT_EQ(surface.text("Edit6"), " 102.0");
    EXPECT_TRUE(setup.singlechanged);

    type("Edit6", "1");
    panel.BitBtn2Click();
    EXPECT_EQ(setup.Currentfreq, -1.0f);
    EXPECT_EQ(surface.text("Edit6"), " -1.00");
    EXPECT_TRUE(warnings().empty());
}

TEST_F(SetupEvents, LevelButtonsClampTheShownLevelAndTheValidationTakesIt)
{
    // With the increment of 0.1 in Edit21, 19.95 would become 20.05. It is clamped to 20 before
    // the validation reads it, so nothing is refused.
    type("Edit14", "19.95");
    panel.BitBtn3Click();
    EXPECT_EQ(surface.text("Edit14"), "20.00");
    EXPECT_EQ(surface.text("Label68"), "20.00");
    EXPECT_EQ(setup.singlelevel, 20.0f);
    EXPECT_TRUE(setup.singlechanged);
    EXPECT_TRUE(warnings().empty());

    type("Edit14", "5.0");
    panel.BitBtn3Click();
    EXPECT_EQ(surface.text("Edit14"), "5.10");
    EXPECT_EQ(setup.singlelevel, 5.1f);

    // 0.05 less 0.1 is clamped to 0. That level is accepted and stored, but it raises the
    // calibration warning.
    type("Edit14", "0.05");
    panel.BitBtn4Click();
    EXPECT_EQ(surface.text("Edit14"), "0.00");
    EXPECT_EQ(surface.text("Label68"), "0.00");
    EXPECT_EQ(setup.singlelevel, 0.0f);
    EXPECT_EQ(warnings(), Texts{"TALV-8-2 Not Calibrated at this Level"});
}

TEST_F(SetupEvents, EnteringAGuardedFieldOffersToDropThePreScan)
{
    const char* question = "Changing Test Type will Disable Pre Scan Settings. Continue with Changes ?";
    for (bool yes : {false, true}) {
        // Both values are set again on each pass, because a yes zeroes the mode and the entries
        // together while a no must leave 1 pre-scan mode and 3 entries untouched.
        setup.prescanmode = testmode::Standard;
        core.preScan.preScanCount = 3;
        op.clear();
        op.answers = {yes};
        panel.Edit2Enter();
        EXPECT_EQ(op.texts("confirm"), Texts{question});
        EXPECT_EQ(setup.prescanmode, yes ? 0 : testmode::Standard);
        EXPECT_EQ(core.preScan.preScanCount, yes ? 0 : 3);
    }
}

}  // namespace
}  // namespace tv82::test
