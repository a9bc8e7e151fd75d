/*
 * Lays out the plot page as records without drawing anything: the area for the graph, the heading,
 * then rows of text in two columns starting at X and M. Each row's height is the one above plus a
 * rounded step, so the rows have to be worked out from the top down. The step and dwell texts
 * depend on the test mode; the notes fill the bottom rows.
 */
#include "reports/PlotPage.h"

#include "reports/FrameTexts.h"
#include "run/Levelling.h"
#include "text/FixedPointText.h"

namespace tv82 {

namespace {

std::string StepLine(const TestSetup& setup)
{
    switch (setup.testmode) {
        case testmode::Standard:
            return plotpage::StepSize + FixedPointText(setup.stepsize, 3, 2) + " %";
        case testmode::Custom:
            return plotpage::StepSize + FixedPointText(setup.customstepsize, 5, 2) + " %";
        default:
            // One side has to be a std::string here, since two plain character pointers cannot be
            // added. The dwell line does the same.
            return std::string(plotpage::StepSize) + plotpage::NotApplicable;
    }
}

std::string DwellLine(const TestSetup& setup)
{
    switch (setup.testmode) {
        case testmode::Standard:
            return plotpage::DwellTime + std::to_string(setup.stddwelltime) + " Seconds";
        case testmode::Custom:
            return plotpage::DwellTime + std::to_string(setup.customdwelltime) + " Seconds";
        default:
            return std::string(plotpage::DwellTime) + plotpage::NotApplicable;
    }
}

}  // namespace

PrintedPage BuildPlotPage(const PageFrame& frame, const PlotPageInputs& inputs)
{
    // The parameter lines pad their captions for a fixed-pitch face.
    const PageFont text = PageFont::Points(Typeface::CourierNew, plotpage::TextPoints);
    const TestSetup& setup = inputs.setup;
    PrintedPage page;
    page.graph = PageArea{frame.L, frame.T, frame.across(600), frame.down(300)};
    AddHeading(page, frame, PageFont::Points(Typeface::TimesNewRoman, plotpage::HeadingPoints));

    // The graph ends 300 units below T, so the title line starts 130 units under it.
    const int y0 = frame.T + frame.down(430);
    AddTitleLine(page, frame, y0, inputs.title, inputs.clockText, text);
    // The gap is the sum of two rounded steps, not one rounded 50. With sy = 1.25 they give 38 +
    // 25 = 63, where down(50) would give 62.
    const int y1 = y0 + frame.down(30) + frame.down(20);
    page.texts.push_back(
        {frame.X, y1, plotpage::StartFrequency + FrequencyFixed3(setup.startfreq) + " MHz", text});
    page.texts.push_back(
        {frame.M, y1, plotpage::EndFrequency + FrequencyFixed3(setup.endfreq) + " MHz", text});
    const int y2 = y1 + frame.down(20);
    page.texts.push_back({frame.X, y2, StepLine(setup), text});
    page.texts.push_back(
        {frame.M, y2, plotpage::Field + FixedPointText(setup.setpoint, 3, 2) + " Volts", text});
    const int y3 = y2 + frame.down(20);
    page.texts.push_back({frame.X, y3, DwellLine(setup), text});
    const int y4 = y3 + frame.down(20);
    page.texts.push_back({frame.X, y4, plotpage::Notes, text});
    for (int i = 0; i < plotpage::NoteLines; ++i) {
        const size_t line = static_cast<size_t>(i);
        // A row is added even when its note is missing, so the page has eight note rows for any
        // input; the size test keeps the index inside the span. Notes past the eighth are left
        // out.
        page.texts.push_back({frame.X, y4 + (i + 1) * frame.down(20),
                              line < inputs.notes.size() ? inputs.notes[line] : std::string(), text});
    }
    return page;
}

}  // namespace tv82
