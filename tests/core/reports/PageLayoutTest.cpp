// The printed pages laid out on fixed pages, in device pixels: the page frame and its
// rounding, the tabular report's row texts to the character, its page breaks at 900
// units, the page of an empty table, and the plot page's positions and texts.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "reports/PageFrame.h"
#include "reports/PlotPage.h"
#include "reports/ReportDocument.h"
#include "reports/TabularReport.h"

namespace tv82::test {
namespace {

// 1.25 pixels a unit both ways: 900 units down is exactly pixel 1125, and several of
// the frame's products are halves.
const PageFrame Page = ComputePageFrame(825, 1250);
// The cell height of 19 pixels is 15 units on this page (18.75 rounded), the same as the distance
// between rows.
const PageFont Times = PageFont::Cell(Typeface::TimesNewRoman, 19);
const PageFont Courier = PageFont::Cell(Typeface::CourierNew, 19);

// Holds the inputs of one tabular report. The tables are used from index 1, like the point numbers
// on the page, so entry 0 is left alone.
struct TableBench {
    TableBench()
    {
        // Two entries a decade apart make the targets easy to work out: 3 V up to 10 MHz, 10 V at
        // 100 MHz, and a line on a logarithmic frequency scale between them.
        targetline[1] = {10.0f, 3.0f};
        targetline[2] = {100.0f, 10.0f};
    }
    void Fill(int points)
    {
        // The frequency starts at 11 MHz and is never zero, because a record without a frequency
        // would end the table early.
        for (int n = 1; n <= points; ++n) results[n] = {10.0f + n, 0, 5.0f, 0, 0, {}, {}, {}};
    }
    std::vector<PrintedPage> Pages() const
    {
        return BuildTabularReport(Page, TabularReportInputs{results, targetline, title, clock});
    }

    ResultTable results;
    TargetLine targetline{};
    std::string title = "EUT 42";
    std::string clock = "5 March 2014 09:07";
};

// The row texts of a page, in order.
std::vector<std::string> Rows(const PrintedPage& page)
{
    // Rows are recognised by their font alone: the headings, the title line and the end-of-run
    // line are set in Times, the rows in Courier.
    std::vector<std::string> rows;
    for (const PageText& text : page.texts)
        if (text.font == Courier) rows.push_back(text.text);
    return rows;
}

TEST(PageFrame, DividesThePageInto660By1000UnitsRoundingHalvesToEven)
{
    EXPECT_FLOAT_EQ(Page.sx, 1.25f);
    EXPECT_FLOAT_EQ(Page.sy, 1.25f);
    EXPECT_EQ(Page.L, 37);  // (825 - 750) / 2, truncated
    EXPECT_EQ(Page.T, 125);
    EXPECT_EQ(Page.X, 38);  // 37.5 to the even 38
    // Half of 825 is 412.5, whose even neighbour is 412. This half goes down where the one in X
    // goes up, so plain rounding upwards would fail one of the two.
    EXPECT_EQ(Page.M, 412);
    // 5, 15 and 30 units are 6.25, 18.75 and 37.5 pixels; only the last one is a half.
    EXPECT_EQ(Page.down(5), 6);
    EXPECT_EQ(Page.down(15), 19);
    EXPECT_EQ(Page.down(30), 38);

    const PageFrame halves = ComputePageFrame(990, 1500);  // 1.5 a unit
    EXPECT_EQ(halves.down(15), 22);                        // 22.5 to the even 22
    EXPECT_EQ(halves.down(25), 38);                        // 37.5 to 38
    // The print area is 600 units, here 900 pixels, so (990 - 900) / 2 leaves 45 exactly and L and
    // X agree. They differ only where truncating and rounding do.
    EXPECT_EQ(halves.L, 45);
    EXPECT_EQ(halves.X, 45);
    EXPECT_EQ(halves.M, 495);

    // A printer's A4 at 600 dots an inch, less its margins.
    const PageFrame a4 = ComputePageFrame(4760, 6814);
    // The two scales differ here, about 7.21 pixels a unit across and 6.81 down, so mixing them up
    // would show, which it would not on the square-scaled pages above.
    EXPECT_EQ(a4.L, 216);  // (4760 - 4327) / 2
    EXPECT_EQ(a4.T, 681);
    EXPECT_EQ(a4.X, 216);
    EXPECT_EQ(a4.M, 2380);
}

TEST(TabularReport, RowTextsAreBuiltToTheCharacter)
{
    struct Case {
        int point;
        ResultRecord record;
        double target;
        std::string row;
    };
    // The point number is left-aligned in 4 places; the frequency then takes 9 places, the level
    // 11 and the target 12, each right-aligned. The cases fill these widths (2000, 12345.678),
    // round 19.999 up to 20.00, and show that a fault value of 2 reads FAULT just as 1 does.
    const std::vector<Case> cases{
        {1, {10.0f, 0, 10.0f, 0, 0, {}, {}, {}}, 10.0, "1      10.000      10.00       10.00   OK   "},
        {2000, {0.15f, 0, 3.5f, 0, 1, {}, {}, {}}, 6.5, "2000    0.150       3.50        6.50   FAULT"},
        {12, {12345.678f, 0, -1.5f, 0, 0, {}, {}, {}}, 0.0, "12  12345.678      -1.50        0.00   OK   "},
        {50, {80.0f, 0, 19.999f, 0, 0, {}, {}, {}}, 6.5, "50     80.000      20.00        6.50   OK   "},
        {7, {1.0f, 0, 1.0f, 0, 2, {}, {}, {}}, 123456.0, "7       1.000       1.00   123456.00   FAULT"},
    };
    for (const Case& c : cases) EXPECT_EQ(TabularRowText(c.point, c.record, c.target), c.row);
}

TEST(TabularReport, APageHasTheRuleHeadingTitleLineColumnHeadingsThenRowsWithTheirTargets)
{
    TableBench table;
    table.results[1] = {10.0f, 0, 3.0f, 0, 0, {}, {}, {}};
    // 31.62 MHz lies half way from 10 to 100 MHz on a logarithmic scale, so its target is 3 + 0.5
    // * 7 = 6.5 V.
    table.results[2] = {31.62f, 0, 6.5f, 0, 1, {}, {}, {}};
    table.results[3] = {100.0f, 0, 10.0f, 0, 0, {}, {}, {}};
    const std::vector<PrintedPage> pages = table.Pages();
    ASSERT_EQ(pages.size(), 1u);
    const PrintedPage& page = pages[0];
    // The rule runs from L = 37 over 600 units (750 pixels) to 787, and lies 5 units (6 pixels)
    // above T = 125.
    EXPECT_EQ(page.rules, (std::vector<PageRule>{{37, 787, 119}}));
    EXPECT_FALSE(page.graph);
    // Downwards from T = 125: the heading is 38 pixels above it, the column headings start 31
    // below it, and from there each line follows 19 pixels after the last, which puts the first
    // row at 194. The comparison covers order, position, text and font at once.
    const std::vector<PageText> expected{
        {38, 87, "CORVANE SYNTHESISER TALV-8-2", Times},
        {38, 125, "TEST : EUT 42", Times},
        {412, 125, "5 March 2014 09:07", Times},
        {38, 156, "  Result     Frequency                  Level                Target        UUT", Times},
        {38, 175, "  No.           MHz                        Volts                   Volts           Status",
         Times},
        {38, 194, "1      10.000       3.00        3.00   OK   ", Courier},
        {38, 213, "2      31.620       6.50        6.50   FAULT", Courier},
        {38, 232, "3     100.000      10.00       10.00   OK   ", Courier},
    };
    EXPECT_EQ(page.texts, expected);
}

TEST(TabularReport, ARowAtExactly900UnitsStaysOnItsPageAndTheNextStartsANewOne)
{
    // Rows start at pixel 194 and are 19 apart: row 50 lies at 1125, 900 units down.
    for (const auto& [points, pageRows] :
         std::vector<std::pair<int, std::vector<size_t>>>{{50, {50}}, {51, {50, 1}}, {120, {50, 50, 20}}}) {
        SCOPED_TRACE(points);
        TableBench table;
        table.Fill(points);
        const std::vector<PrintedPage> pages = table.Pages();
        ASSERT_EQ(pages.size(), pageRows.size());
        for (size_t p = 0; p < pages.size(); ++p) {
            const std::vector<std::string> rows = Rows(pages[p]);
            // Asserted, because front() on an empty page would be undefined.
            ASSERT_EQ(rows.size(), pageRows[p]);
            // Every page repeats the frame; the point numbers go on.
            EXPECT_EQ(pages[p].texts.front().text, "CORVANE SYNTHESISER TALV-8-2");
            // Page p starts with point 50 * p + 1, padded to the 4 places of the number column: "1
            // ", "51  " and "101 ".
            EXPECT_EQ(rows.front().substr(0, 4), std::to_string(50 * p + 1).append(4, ' ').substr(0, 4));
        }
        // In each of the three cases the first page is full, so its last text is row 50.
        EXPECT_EQ(pages[0].texts.back().y, 1125);
    }
}

TEST(TabularReport, StopsAtTheFirstRecordWithoutAFrequencyAndAfterRecord2000)
{
    TableBench table;
    // Records 1 to 5 are filled and record 6 keeps its zero frequency, which is the gap that ends
    // the table.
    table.Fill(5);
    table.results[7] = {40.0f, 0, 5.0f, 0, 0, {}, {}, {}};  // after the gap: not printed
    EXPECT_EQ(Rows(table.Pages()[0]).size(), 5u);

    TableBench full;
    // 2000 records at 50 a page fill exactly 40 pages, so this also catches an empty page 41 after
    // a last page that is just full.
    full.Fill(ResultCapacity);
    const std::vector<PrintedPage> pages = full.Pages();
    ASSERT_EQ(pages.size(), 40u);
    EXPECT_EQ(Rows(pages.back()).back().substr(0, 4), "2000");
}

TEST(TabularReport, NoResultsPrintOnePageWithASingleEmptyRowForPointOne)
{
    // With nothing filled in, record 1 already has no frequency. Its row is printed all the same,
    // so the check that ends the table must not come ahead of the first row.
    TableBench table;
    const std::vector<PrintedPage> pages = table.Pages();
    ASSERT_EQ(pages.size(), 1u);
    // Below the target line's first entry its level is the target.
    EXPECT_EQ(Rows(pages[0]), (std::vector<std::string>{"1       0.000       0.00        3.00   OK   "}));
    EXPECT_EQ(pages[0].texts.size(), 6u);  // heading, title and date, two column headings, the row
}

// Holds the inputs of one plot page. Standard and Custom get different steps and dwell times, so a
// text taken from the wrong mode's fields is noticed.
struct PlotBench {
    PlotBench()
    {
        setup.startfreq = 0.15f;
        setup.endfreq = 80.0f;
        setup.stepsize = 1.0f;
        setup.customstepsize = 2.5f;
        setup.stddwelltime = 3;
        setup.customdwelltime = 300;
        setup.setpoint = 10.0f;
    }
    PrintedPage Page(uint8_t mode)
    {
        setup.testmode = mode;
        // The method hides the page frame of the same name, so the frame has to be named with its
        // namespace here.
        return BuildPlotPage(tv82::test::Page, PlotPageInputs{setup, title, clock, notes});
    }

    TestSetup setup;
    std::string title = "Cable 3";
    std::string clock = "5 March 2014 09:07";
    // Ten notes, two more than the page prints, with empty ones in the middle that still take up
    // their rows.
    std::array<std::string, 10> notes{"first", "second", "", "", "", "", "", "eighth", "ninth", "tenth"};
};

TEST(PlotPage, TheGraphFillsTheTopOfThePrintAreaAndTheTextsFollowIn20UnitRows)
{
    PlotBench plot;
    const PrintedPage page = plot.Page(testmode::Standard);
    // The graph starts at L and T and is 600 by 300 units, which is 750 by 375 pixels.
    EXPECT_EQ(page.graph, (PageArea{37, 125, 750, 375}));
    EXPECT_TRUE(page.rules.empty());
    const PageFont heading = PageFont::Points(Typeface::TimesNewRoman, 14);
    const PageFont text = PageFont::Points(Typeface::CourierNew, 10);
    // y0 = 125 + 538 (537.5 to even); y1 = y0 + 38 + 25; then 25 apart.
    std::vector<PageText> expected{
        {38, 87, "CORVANE SYNTHESISER TALV-8-2", heading},
        {38, 663, "TEST : Cable 3", text},
        {412, 663, "5 March 2014 09:07", text},
        {38, 726, "Start Frequency : 0.150 MHz", text},
        {412, 726, "End Frequency   : 80.000 MHz", text},
        {38, 751, "Step Size       : 1.00 %", text},
        {412, 751, "Field           : 10.00 Volts", text},
        {38, 776, "Dwell Time : 3 Seconds", text},
        {38, 801, "NOTES :", text},
    };
    const char* notes[] = {"first", "second", "", "", "", "", "", "eighth"};
    for (int i = 0; i < 8; ++i) expected.push_back({38, 801 + 25 * (i + 1), notes[i], text});
    EXPECT_EQ(page.texts, expected);
}

TEST(PlotPage, StepAndDwellFollowTheModeAndMissingNotesPrintEmpty)
{
    struct Case {
        uint8_t mode;
        std::string step;
        std::string dwell;
    };
    // The Custom step has two spaces after its colon where the Standard one has a single space,
    // and the texts are compared to the character.
    for (const Case& c : {Case{testmode::Standard, "Step Size       : 1.00 %", "Dwell Time : 3 Seconds"},
                          Case{testmode::Custom, "Step Size       :  2.50 %", "Dwell Time : 300 Seconds"},
                          Case{testmode::Single, "Step Size       : n/a", "Dwell Time : n/a"}}) {
        PlotBench plot;
        const PrintedPage page = plot.Page(c.mode);
        // The indexes follow the order of the texts on the page: 3 is the start frequency, 5 the
        // step, 7 the dwell time, and the notes begin at 9.
        EXPECT_EQ(page.texts[5].text, c.step);
        EXPECT_EQ(page.texts[7].text, c.dwell);
        // The Standard sweep's frequencies in every mode.
        EXPECT_EQ(page.texts[3].text, "Start Frequency : 0.150 MHz");
    }

    PlotBench fewNotes;
    const std::vector<std::string> two{"one", "two"};
    const PrintedPage page =
        BuildPlotPage(Page, PlotPageInputs{fewNotes.setup, fewNotes.title, fewNotes.clock, two});
    // Nine texts come before the notes and there are always eight note rows, so two notes still
    // make 17 texts, with the missing ones printed empty.
    ASSERT_EQ(page.texts.size(), 17u);
    EXPECT_EQ(page.texts[10].text, "two");
    EXPECT_EQ(page.texts[16].text, "");
    EXPECT_EQ(page.texts[16].y, 1001);
}

TEST(ReportDocument, TheTabularPagesComeFirstTheFirstSayingHowTheRunEndedThenThePlotPage)
{
    TableBench table;
    // 60 points give a full page of 50 rows and a second page of 10; the plot page is then the
    // third.
    table.Fill(60);
    PlotBench plot;
    SystemSettings settings;
    EutChannels channels;
    PreScanTable preScan;
    const GraphInputs graph{plot.setup, settings, channels, table.results, table.results, 60,
                            preScan,    20.0f,    {}};
    const ResultNotes notes{};
    const ReportRecords records{table.results, table.targetline, plot.setup, table.title, table.clock, notes};
    const std::vector<PrintedPage> pages =
        BuildReportPages(Page, MakeReportDocument(records, graph, "The Run has been Stopped by User. "));
    ASSERT_EQ(pages.size(), 3u);
    // The end-of-run line is the last text added to the first page, although it stands above the
    // heading.
    EXPECT_EQ(pages[0].texts.back(),
              (PageText{38, 56, "END OF RUN : The Run has been Stopped by User. ", Times}));  // 125 - 69
    EXPECT_EQ(Rows(pages[1]).size(), 10u);
    EXPECT_TRUE(pages[2].graph);

    // Without an end message the first page holds the five heading texts and 50 rows. With one it
    // would hold 56.
    EXPECT_EQ(BuildReportPages(Page, MakeReportDocument(records, graph))[0].texts.size(), 55u);
    EXPECT_EQ(ReportTitle(""), "TALV-8-2 Test Report");
    EXPECT_EQ(ReportTitle("Cable 3"), "TALV-8-2 Test Report - Cable 3");
}

}  // namespace
}  // namespace tv82::test
