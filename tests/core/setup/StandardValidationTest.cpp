/*
 * Checks the validation of the Standard mode fields: which values are accepted, which warnings
 * appear and in what order, and what the record and the fields hold afterwards. The tests type
 * texts, mostly through fill, and call ValidateStandard, which runs through all its checks instead
 * of stopping at the first failure. Accepted values reach the setup even when another field is
 * refused. A refused field gets the stored value back, so that the next validation does not warn
 * again.
 */
#include <string>
#include <vector>

#include "SetupFixture.h"

namespace tv82::test {
namespace {

using Texts = std::vector<std::string>;

class StandardValidation : public SetupFixture {
protected:
    // The dwell defaults to a valid "5", so a test aimed at the other fields gets no dwell
    // warning.
    void fill(const std::string& start, const std::string& finish, const std::string& step,
              const std::string& level, const std::string& dwell = "5")
    {
        type("Edit2", start);
        type("Edit4", finish);
        type("Stepedit", step);
        type("Edit5", level);
        type("Edit7", dwell);
    }
};

struct StandardCase {
    const char* start;
    const char* finish;
    const char* step;
    const char* level;
    Texts warnings;
};

TEST_F(StandardValidation, EveryCheckRunsAndWarnsInOrder)
{
    // Some limits are exclusive: a start of 0.09 and a level of 20 are refused here although
    // Single mode accepts both, while an end of 500 passes. In the last case the unreadable
    // frequencies are reported first and then fail the range checks as well.
    const StandardCase cases[] = {
        {"10", "200", "1", "10", {}},
        {"12 MHz", "500 kHz", "0.2", "19.9", {}},  // units are dropped, not converted
        {"0.09", "200", "1", "10", {"Invalid Start Frequency"}},
        {"500", "500", "1", "10", {"End Frequency Less than Start Frequency !"}},
        {"100", "100", "1", "10", {"End Frequency Less than Start Frequency !"}},
        {"80", "60", "1", "10", {"End Frequency Less than Start Frequency !"}},
        {"10", "500.1", "1", "10", {"Invalid End Frequency"}},
        {"10", "200", "30", "10", {"Invalid Step Size "}},
        {"10", "200", "1", "20", {"Invalid Field Strength"}},
        {"abc",
         "x",
         "40",
         "0",
         {"Invalid String : \"abc\"", "Invalid String : \"x\"", "Invalid Start Frequency",
          "Invalid End Frequency", "Invalid Step Size ", "Invalid Field Strength"}},
    };
    for (const auto& c : cases) {
        // Restores the stored setup and empties the operator's log. Without it, values accepted in
        // one case would be in force for the next and old warnings would be counted again.
        SetUp();
        fill(c.start, c.finish, c.step, c.level);
        panel.ValidateStandard();
        EXPECT_EQ(warnings(), c.warnings) << c.start << " " << c.finish << " " << c.step << " " << c.level;
        EXPECT_EQ(setup.setupvalid, c.warnings.empty()) << c.start;
    }
}

TEST_F(StandardValidation, AcceptedFieldsAreStoredAndRejectedOnesKeepTheirValue)
{
    // Start, step and dwell are good, the finish is unreadable and the level too high. The two
    // refused ones keep the fixture's 100 and 5.
    fill("12", "abc", "0.2", "25", "3");
    panel.ValidateStandard();
    EXPECT_FALSE(setup.setupvalid);
    EXPECT_EQ(setup.startfreq, 12.0f);
    EXPECT_EQ(setup.endfreq, 100.0f);
    EXPECT_EQ(setup.stepsize, 0.2f);
    EXPECT_EQ(setup.setpoint, 5.0f);
    EXPECT_EQ(setup.stddwelltime, 3);
}

TEST_F(StandardValidation, FinishIsStoredOnlyInStandardMode)
{
    setup.testmode = testmode::Custom;
    type("Edit3", "5");
    fill("10", "200", "1", "10");
    panel.ValidateStandard();
    EXPECT_EQ(setup.startfreq, 10.0f);
    // The finish of 200 is not stored in Custom mode, yet the setup still counts as valid.
    EXPECT_EQ(setup.endfreq, 100.0f);
    EXPECT_TRUE(setup.setupvalid);
}

TEST_F(StandardValidation, LevelIsCheckedAgainstTheLimitInForceThenTheLimitIsReset)
{
    // A level of 10 would pass under the usual limit of 20 but not under 8. The limit goes back to
    // 20 after the check, so a lowered limit holds for one validation only.
    core.limits.maxlevel = 8;
    fill("10", "200", "1", "10");
    panel.ValidateStandard();
    EXPECT_EQ(warnings(), Texts{"Invalid Field Strength"});
    EXPECT_EQ(core.limits.maxlevel, 20.0f);
}

TEST_F(StandardValidation, DwellRoundsHalvesToEven)
{
    // 2.5 and 3.5 are exact ties and go to the even neighbours 2 and 4, while 2.6 simply rounds up
    // to 3.
    const std::pair<const char*, int> cases[] = {{"2.5", 2}, {"3.5", 4}, {"2.6", 3}, {"7", 7}};
    for (const auto& [text, seconds] : cases) {
        fill("10", "200", "1", "10", text);
        panel.ValidateStandard();
        EXPECT_EQ(setup.stddwelltime, seconds) << text;
    }
    EXPECT_TRUE(warnings().empty());
}

TEST_F(StandardValidation, ARefusedFieldShowsTheValueInForceSoTheWarningDoesNotComeBack)
{
    struct Case {
        const char* control;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"Edit2", "600", "  50.0"},   {"Edit4", "0.01", " 100.0"}, {"Stepedit", "35", " 5.00"},
        {"Edit5", "25", "5.0"},       {"Edit7", "-3", "5"},
    };
    for (const Case& c : cases) {
        // Restores the stored values, so each case has a single bad field and exactly one warning.
        SetUp();
        type(c.control, c.typed);
        panel.ValidateStandard();
        EXPECT_EQ(warnings().size(), 1u) << c.control;
        EXPECT_EQ(surface.text(c.control), c.shown) << c.control;
        // Leaving the next field validates again: nothing is left to warn about.
        op.clear();
        panel.SetupFieldExit();
        EXPECT_TRUE(warnings().empty()) << c.control;
    }
}

TEST_F(StandardValidation, RefusedDwellShowsTheStoredDwellAndIsNoValidSetup)
{
    // An empty dwell gives two warnings, one for the unreadable text and one for the dwell itself.
    fill("12", "200", "1", "10", "");
    panel.ValidateStandard();
    EXPECT_EQ(warnings(), (Texts{"Invalid String : \"\"", "Invalid Dwell Time"}));
    EXPECT_FALSE(setup.setupvalid);
    EXPECT_EQ(surface.text("Edit7"), "5");
    EXPECT_EQ(setup.stddwelltime, 5);
    // What was typed in the other fields is still read, not replaced by the stored setup.
    EXPECT_EQ(setup.startfreq, 12.0f);
    // The text is still "12" as typed and not the formatted "  12.0", which shows that only the
    // refused field was rewritten.
    EXPECT_EQ(surface.text("Edit2"), "12");
}

TEST_F(StandardValidation, DwellsOutOfRangeAreRefused)
{
    // The last text exceeds a 32-bit integer. It has to be refused before it is converted, not
    // stored as some wrapped number.
    for (const char* text : {"0", "-1", "99999999999"}) {
        op.clear();
        fill("10", "200", "1", "10", text);
        panel.ValidateStandard();
        EXPECT_EQ(warnings(), Texts{"Invalid Dwell Time"}) << text;
        EXPECT_EQ(setup.stddwelltime, 5) << text;
    }
}

TEST_F(StandardValidation, DwellIsLeftAloneInSingleMode)
{
    setup.testmode = testmode::Single;
    // A dwell of 0 is refused in Standard mode, so the silence here shows that this field is not
    // checked in Single mode.
    type("Edit7", "0");
    panel.ValidateDwell();
    EXPECT_TRUE(warnings().empty());
}

}  // namespace
}  // namespace tv82::test
