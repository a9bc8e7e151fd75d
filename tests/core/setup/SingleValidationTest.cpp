/*
 * Checks how the Single Frequency fields are validated, both for a manual level and for an
 * automatic sequence of levels. The tests type texts, run ValidateSingle or SingleFieldExit, and
 * then look at the warnings in order, the stored setup and setupvalid. CheckBox4 selects between
 * the two branches. A refused value leaves the stored one in force, and that stored value also
 * serves as the reference for later checks. The zero-level warning has a memory of its own, so the
 * order of validations matters.
 */
#include <string>
#include <vector>

#include "SetupFixture.h"

namespace tv82::test {
namespace {

using Texts = std::vector<std::string>;

class SingleValidation : public SetupFixture {
protected:
    void SetUp() override
    {
        // The base has to run first: it loads the calibration and fills the fields that these
        // tests only partly overwrite.
        SetupFixture::SetUp();
        setup.testmode = testmode::Single;
    }
    // Takes the end level before the step, unlike the numbering of the fields, and only sets up
    // the input. The box is ticked without its click handler, so any locking of controls seen
    // later comes from the validation.
    void autoIncrease(const std::string& start, const std::string& end, const std::string& step,
                      const std::string& dwell)
    {
        surface.setChecked("CheckBox4", true);
        type("Edit10", start);
        type("Edit12", end);
        type("Edit11", step);
        type("Edit9", dwell);
    }
};

TEST_F(SingleValidation, ManualFrequencyAndLevelLimitsAreInclusive)
{
    struct Case {
        const char* frequency;
        const char* level;
        bool valid;
        Texts warnings;
    };
    // Both ends count as valid: 0.09 and 500 MHz, and a level of 20. An unreadable frequency is
    // refused as out of range, whereas an unreadable level passes as 0, so only the first makes
    // the setup invalid.
    const Case cases[] = {
        {"0.09", "20", true, {}},
        {"500", "0.1", true, {}},
        {"0.08", "5", false, {"Invalid Single Frequency"}},
        {"500.5", "5", false, {"Invalid Single Frequency"}},
        {"100", "20.5", false, {"Invalid Level"}},
        {"100", "-1", false, {"Invalid Level"}},
        // An unreadable level counts as 0, which is warned about but not refused.
        {"100", "y", true, {"Invalid String : \"y\"", "TALV-8-2 Not Calibrated at this Level"}},
        {"x", "5", false, {"Invalid String : \"x\"", "Invalid Single Frequency"}},
    };
    for (const auto& c : cases) {
        op.clear();
        // Both fields are typed for each case, since a refused one is rewritten with the value in
        // force.
        type("Edit6", c.frequency);
        type("Edit14", c.level);
        panel.ValidateSingle();
        EXPECT_EQ(warnings(), c.warnings) << c.frequency << " " << c.level;
        EXPECT_EQ(setup.setupvalid, c.valid) << c.frequency << " " << c.level;
    }
}

TEST_F(SingleValidation, ManualModeStoresTheLevelAndFreesTheStepControls)
{
    // The button, the flag and the dwell start out opposite to the manual state, so the checks
    // below can only pass if the validation changes them.
    surface.setEnabled("BitBtn3", false);
    setup.autoincrease = true;
    setup.singledwelltime = 9;
    type("Edit6", "250");
    type("Edit14", "7.5");
    panel.ValidateSingle();
    EXPECT_TRUE(setup.setupvalid);
    EXPECT_EQ(setup.Currentfreq, 250.0f);
    EXPECT_EQ(setup.singlelevel, 7.5f);
    EXPECT_FALSE(setup.autoincrease);
    // The 9 went into the record without being shown, so Edit9 still reads 5, and 5 is what ends
    // up stored.
    EXPECT_EQ(setup.singledwelltime, 5);
    for (const char* control : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "Edit8", "Edit21"})
        EXPECT_TRUE(surface.enabled(control)) << control;
}

TEST_F(SingleValidation, ZeroLevelWarnsOnceUntilALevelIsAcceptedAgain)
{
    // The first zero warns, the next two stay silent, the accepted 5 arms the warning again and
    // the last zero warns once more. The setup stays valid throughout, as the warning is no
    // refusal.
    const std::pair<const char*, bool> typed[] = {
        {"0", true}, {"0", false}, {"0.0", false}, {"5", false}, {"0", true}};
    for (const auto& [level, warned] : typed) {
        op.clear();
        type("Edit14", level);
        panel.ValidateSingle();
        EXPECT_EQ(warnings(), warned ? Texts{"TALV-8-2 Not Calibrated at this Level"} : Texts{}) << level;
        EXPECT_TRUE(setup.setupvalid);
    }
    EXPECT_EQ(setup.singlelevel, 0.0f);
}

TEST_F(SingleValidation, AutoIncreaseStoresItsSequenceAndLocksTheStepControls)
{
    setup.singlechanged = true;
    autoIncrease("2", "20", "0.5", "2.5");
    panel.ValidateSingle();
    EXPECT_TRUE(warnings().empty());
    EXPECT_TRUE(setup.setupvalid);
    EXPECT_TRUE(setup.autoincrease);
    EXPECT_FALSE(setup.singlechanged);
    EXPECT_EQ(setup.startlevel, 2.0f);
    EXPECT_EQ(setup.endlevel, 20.0f);  // the level limit itself is allowed
    EXPECT_EQ(setup.steplevel, 0.5f);
    // 2.5 seconds is a tie and rounds to the even 2.
    EXPECT_EQ(setup.singledwelltime, 2);
    // The sequence begins at its start level, so that also becomes the current single level.
    EXPECT_EQ(setup.singlelevel, 2.0f);
    for (const char* control : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "Edit8", "Edit21"})
        EXPECT_FALSE(surface.enabled(control)) << control;
}

TEST_F(SingleValidation, AutoIncreaseChecksRunInOrder)
{
    type("Edit6", "600");
    // The start level 0 is refused, so 1 stays in force. The end level 0.5 is above the typed 0
    // but not above that 1, and is therefore refused too. A failed check does not stop the
    // following ones.
    autoIncrease("0", "0.5", "-1", "-1");
    panel.ValidateSingle();
    EXPECT_EQ(warnings(), (Texts{"Invalid Single Frequency", "Invalid Start Level", "Invalid End Level",
                                 "Invalid Step Size", "Invalid Single Dwell Time "}));
    EXPECT_FALSE(setup.setupvalid);
    EXPECT_EQ(setup.startlevel, 1.0f);
    EXPECT_EQ(setup.endlevel, 3.0f);
    EXPECT_EQ(setup.steplevel, 1.0f);
    EXPECT_EQ(setup.singledwelltime, 5);
    // The mode follows the tick box even when the values are refused.
    EXPECT_TRUE(setup.autoincrease);
}

TEST_F(SingleValidation, EndLevelMustBeAboveTheStoredStartLevel)
{
    // The typed start of 20 is accepted and stored first, so an end of 20 is no longer above it.
    // With a start of 2 the same end level is allowed.
    autoIncrease("20", "20", "1", "5");
    panel.ValidateSingle();
    EXPECT_EQ(warnings(), Texts{"Invalid End Level"});
    EXPECT_EQ(setup.startlevel, 20.0f);
}

TEST_F(SingleValidation, RefusedSingleDwellKeepsTheStoredDwellInForce)
{
    autoIncrease("1", "3", "1", "-2");
    panel.ValidateSingle();
    EXPECT_EQ(warnings(), Texts{"Invalid Single Dwell Time "});
    // Unlike the Standard dwell, a refused dwell here does not make the setup invalid.
    EXPECT_TRUE(setup.setupvalid);
    EXPECT_EQ(setup.singledwelltime, 5);
}

TEST_F(SingleValidation, ARefusedFieldShowsTheValueInForceAndLeavingAFieldChecksOnce)
{
    type("Edit6", "600");
    type("Edit14", "25");
    // The exit handler writes the stored values back over the refused texts. Otherwise the second
    // call would find 600 and 25 again and repeat both warnings.
    panel.SingleFieldExit();
    EXPECT_EQ(warnings(), (Texts{"Invalid Single Frequency", "Invalid Level"}));
    EXPECT_EQ(surface.text("Edit6"), " 100.0");
    EXPECT_EQ(surface.text("Edit14"), "5.0");
    op.clear();
    panel.SingleFieldExit();
    EXPECT_TRUE(warnings().empty());

    // Three fields are refused at once: the start of 0, the end of 30 above the limit of 20, and
    // the negative dwell. Each gets its stored value back, so the next exit is silent.
    autoIncrease("0", "30", "1", "-2");
    panel.SingleFieldExit();
    EXPECT_EQ(warnings(), (Texts{"Invalid Start Level", "Invalid End Level", "Invalid Single Dwell Time "}));
    EXPECT_EQ(surface.text("Edit10"), "1.00");
    EXPECT_EQ(surface.text("Edit12"), "3.00");
    EXPECT_EQ(surface.text("Edit9"), "5");
    op.clear();
    panel.SingleFieldExit();
    EXPECT_TRUE(warnings().empty());

    // Outside Single Frequency mode the panel is not shown, and nothing is checked.
    setup.testmode = testmode::Standard;
    type("Edit6", "600");
    panel.SingleFieldExit();
    EXPECT_TRUE(warnings().empty());
}

TEST(SingleValidationAtStart, ALevelOfZeroFromAFreshSettingsFileIsNotWarnedAbout)
{
    // The core is built by hand because the fixture's SetUp would already have shown a setup with
    // a level of 5, and this would no longer be the first one shown.
    NoDeviceAdapter adapter;
    FakeClock clock;
    FakePump pump{clock};
    ScriptedOperator op;
    Surface surface;
    Core core{adapter, clock, pump, op, surface};
    core.setup.Currentfreq = 100;
    core.setup.singlelevel = 0;
    core.setupPanel.ShowSetup();
    EXPECT_FALSE(op.saw("TALV-8-2 Not Calibrated at this Level"));
}

}  // namespace
}  // namespace tv82::test
