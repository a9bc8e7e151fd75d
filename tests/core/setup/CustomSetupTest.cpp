#include <cmath>
#include <string>
#include <vector>

#include "SetupFixture.h"
#include "run/Levelling.h"

namespace tv82::test {
namespace {

using Texts = std::vector<std::string>;

class CustomSetup : public SetupFixture {
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        setup.testmode = testmode::Custom;
        setup.customtable[1] = {10.0f, 3.0f};
        setup.customtable[2] = {100.0f, 10.0f};
        panel.ShowCustomGrid();
    }
    void row(int n, const std::string& frequency, const std::string& level)
    {
        cell(0, n, frequency);
        cell(1, n, level);
    }
    void expectEntry(int n, float frequency, float level)
    {
        EXPECT_EQ(setup.customtable[n].frequency, frequency) << "entry " << n;
        EXPECT_EQ(setup.customtable[n].level, level) << "entry " << n;
        EXPECT_EQ(core.targetline[n].frequency, frequency) << "target point " << n;
        EXPECT_EQ(core.targetline[n].level, level) << "target point " << n;
    }
};

TEST_F(CustomSetup, RefusedCellsShowWhatIsInForceAfterTheCheck)
{
    row(2, "100", "25");  // the level is refused: 10 V stays
    row(3, "600", "5");   // a new row whose frequency is refused is no entry
    type("Edit1", "0.1");
    panel.ValidateCustom();
    EXPECT_EQ(warnings(), Texts{"Invalid Step Size "});
    EXPECT_EQ(surface.text("Edit1"), " 5.00");
    EXPECT_EQ(surface.cell("StringGrid1", 1, 2), "10.0");
    EXPECT_EQ(surface.cell("StringGrid1", 0, 3), "");
    EXPECT_EQ(surface.cell("StringGrid1", 1, 3), "");
    expectEntry(3, 0, 0);
    EXPECT_EQ(setup.customend, 100.0f);  // the refused row does not end the sweep at 0 MHz
}

TEST_F(CustomSetup, GridShowsFilledEntriesUnderItsHeader)
{
    cell(0, 5, "stale");
    panel.ShowCustomGrid();
    EXPECT_EQ(surface.cell("StringGrid1", 0, 0), "MHz");
    EXPECT_EQ(surface.cell("StringGrid1", 1, 0), "Volts");
    EXPECT_EQ(surface.cell("StringGrid1", 0, 1), "10.000");
    EXPECT_EQ(surface.cell("StringGrid1", 1, 1), "3.00");
    EXPECT_EQ(surface.cell("StringGrid1", 0, 2), "100.000");
    EXPECT_EQ(surface.cell("StringGrid1", 0, 5), "");
    EXPECT_EQ(surface.hint("StringGrid1"), "Use Tab + Alt Tab Keys");
}

TEST_F(CustomSetup, ReadingTheGridKeepsRefusedCellsSilently)
{
    setup.customtable[4] = {40.0f, 4.0f};
    setup.customtable[5] = {50.0f, 5.0f};
    setup.customtable[6] = {60.0f, 6.0f};
    row(3, "20", "0");       // level 0 is allowed
    row(4, "500", "25");     // both refused: the entry keeps what it had
    row(5, "0.09", "19.9");  // frequency at the lower limit refused, level taken
    row(6, "70", "");        // a half-filled row is no entry: the row below moves up
    row(7, "15", "2");       // rows need not ascend
    panel.ReadCustomGrid();
    EXPECT_TRUE(warnings().empty());
    expectEntry(1, 10.0f, 3.0f);
    expectEntry(3, 20.0f, 0.0f);
    expectEntry(4, 40.0f, 4.0f);
    expectEntry(5, 50.0f, 19.9f);
    expectEntry(6, 15.0f, 2.0f);
    expectEntry(7, 0.0f, 0.0f);
    EXPECT_EQ(setup.customstart, 10.0f);
    EXPECT_EQ(setup.customend, 15.0f);
}

TEST_F(CustomSetup, TheThirtiethEntryHasARowOfItsOwn)
{
    for (int n = 3; n < CustomEntries; ++n) setup.customtable[n] = {100.0f + n, 10.0f};
    setup.customtable[30] = {400.0f, 7.5f};
    panel.ShowCustomGrid();
    EXPECT_EQ(surface.cell("StringGrid1", 0, 30), "400.000");
    panel.ReadCustomGrid();
    expectEntry(30, 400.0f, 7.5f);
    EXPECT_EQ(setup.customend, 400.0f);
}

TEST_F(CustomSetup, TheGridsFilledRowsAreTheTableThatRuns)
{
    // Fresh settings fill every one of the thirty entries with 100 MHz at 1 V.
    for (int n = 1; n <= CustomEntries; ++n) setup.customtable[n] = {100.0f, 1.0f};
    panel.ShowCustomGrid();
    EXPECT_EQ(surface.cell("StringGrid1", 0, CustomEntries), "100.000");

    // Three rows typed, every other row emptied, the last one too: the table ends at 30 MHz.
    row(1, "10", "3");
    row(2, "20", "5");
    row(3, "30", "3");
    for (int n = 4; n <= CustomEntries; ++n) row(n, "", "");
    panel.ReadCustomGrid();
    expectEntry(3, 30.0f, 3.0f);
    for (int n = 4; n <= CustomEntries; ++n) expectEntry(n, 0.0f, 0.0f);
    EXPECT_EQ(setup.customstart, 10.0f);
    EXPECT_EQ(setup.customend, 30.0f);

    // A row emptied between filled ones: the rows below it move up, on the grid too,
    // and the targets between its neighbours never meet a breakpoint of 0 MHz at 0 V.
    row(2, "", "");
    panel.ReadCustomGrid();
    expectEntry(1, 10.0f, 3.0f);
    expectEntry(2, 30.0f, 3.0f);
    expectEntry(3, 0.0f, 0.0f);
    EXPECT_EQ(surface.cell("StringGrid1", 0, 2), "30.000");
    EXPECT_EQ(surface.cell("StringGrid1", 1, 2), "3.0");
    EXPECT_EQ(surface.cell("StringGrid1", 0, 3), "");
    EXPECT_EQ(setup.customend, 30.0f);
    EXPECT_DOUBLE_EQ(TargetLevelOn(core.targetline, 20.0f), 3.0);

    // An empty first row: the table starts at the first filled one.
    row(1, "", "");
    panel.ReadCustomGrid();
    expectEntry(1, 30.0f, 3.0f);
    EXPECT_EQ(setup.customstart, 30.0f);
    EXPECT_EQ(setup.customend, 30.0f);
}

TEST_F(CustomSetup, AnEmptyGridLeavesNoSweepSpanAndNoEstimate)
{
    row(1, "", "");
    row(2, "", "");
    panel.ReadCustomGrid();
    EXPECT_EQ(setup.customstart, 0.0f);
    EXPECT_EQ(setup.customend, 0.0f);
    panel.EstimateTime();
    EXPECT_EQ(setup.totaltime, 0);
    EXPECT_EQ(surface.text("Label55"), "00:00");
}

TEST_F(CustomSetup, TargetPointsBeyondTheTableKeepTheirContents)
{
    core.targetline[31] = {600.0f, 1.0f};
    panel.ReadCustomGrid();
    EXPECT_EQ(core.targetline[31].frequency, 600.0f);
}

TEST_F(CustomSetup, ValidationChecksStepAndLevelThenReadsTheGrid)
{
    struct Case {
        const char* step;
        const char* level;
        Texts warnings;
    };
    const Case cases[] = {
        {"0.2", "19.9", {}},
        {"30", "5", {"Invalid Step Size "}},
        {"5", "20", {"Invalid Field Strength"}},
        {"0.1", "0", {"Invalid Step Size ", "Invalid Field Strength"}},
    };
    for (const auto& c : cases) {
        SetUp();
        type("Edit1", c.step);
        type("Edit5", c.level);
        row(3, "200", "8");
        panel.ValidateCustom();
        EXPECT_EQ(warnings(), c.warnings) << c.step << " " << c.level;
        EXPECT_EQ(setup.setupvalid, c.warnings.empty()) << c.step << " " << c.level;
        expectEntry(3, 200.0f, 8.0f);
    }
}

TEST_F(CustomSetup, AcceptedLevelBecomesTheSetPointAtTheSingleFrequency)
{
    type("Edit5", "5");
    setup.Currentfreq = 100;
    panel.ValidateCustom();
    // 5 V is 11.38 dB, between the fixture's 0 dB (1000) and 30 dB (30000) rows.
    EXPECT_NEAR(core.run.setPoint, 1000 + 29000 * (20 * std::log10(5.0) - 2.6) / 30, 2);
}

TEST_F(CustomSetup, ValidationStoresItsFieldsAndShowsThemBack)
{
    type("Edit3", "3.5");
    type("Edit1", "2.5");
    type("Edit5", "7.3");
    panel.ValidateCustom();
    EXPECT_EQ(setup.customdwelltime, 4);
    EXPECT_EQ(setup.customstepsize, 2.5f);
    EXPECT_EQ(setup.setpoint, 7.3f);
    EXPECT_EQ(surface.text("Edit3"), "4");
    EXPECT_EQ(surface.text("Edit1"), " 2.50");
    EXPECT_EQ(surface.text("Edit5"), "7.3");
    EXPECT_EQ(setup.customstart, 10.0f);
    EXPECT_EQ(setup.customend, 100.0f);
}

TEST_F(CustomSetup, RefusedCustomDwellKeepsTheStoredOneButIsNoValidSetup)
{
    type("Edit3", "0");
    panel.ValidateCustom();
    EXPECT_EQ(warnings(), Texts{"Invalid Dwell Time"});
    EXPECT_FALSE(setup.setupvalid);
    EXPECT_EQ(setup.customdwelltime, 5);
}

}  // namespace
}  // namespace tv82::test
