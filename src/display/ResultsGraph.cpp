/*
 * Keeps the window's controls and the stored records in step, and gathers both into the inputs
 * from which the graph is drawn. A full paint first settles the plot range, colours, captions and
 * active flags, then redraws the monitor bars and the graph. Clicks either go through the repaint
 * hook or redraw the displays directly. The records are held by reference, so changes made
 * elsewhere show at the next redraw, and the referenced objects must outlive this one.
 */
#include "display/ResultsGraph.h"

#include <algorithm>

#include "display/ActiveChannels.h"
#include "display/DisplayControls.h"
#include "display/GraphGeometry.h"

namespace tv82 {

using namespace displaycontrol;

namespace {
constexpr std::array<const char*, ChannelCount> ChannelLetters{"A ", "B ", "C ", "D "};
}

ResultsGraph::ResultsGraph(Surface& surface, DisplayRecords records, MonitorPanel& monitor)
    : surface_(surface), records_(records), monitor_(monitor)
{
    // These are starting states only; the channel-active boxes are set again from the stored bits
    // whenever ApplyActiveChannelBits runs.
    surface_.setChecked(StressLevelBox, true);
    surface_.setChecked(SetPointBox, true);
    surface_.setChecked(NoLimitChoice, true);
    for (const char* box : ChannelActiveBoxes) surface_.setChecked(box, true);
}

GraphToggles ResultsGraph::Toggles() const
{
    GraphToggles toggles;
    toggles.stressLevel = surface_.checked(StressLevelBox);
    toggles.setPoint = surface_.checked(SetPointBox);
    toggles.preScan = surface_.checked(PreScanBox);
    for (size_t i = 0; i < ChannelCount; ++i) {
        toggles.channelTraces[i] = surface_.checked(ChannelTraceBoxes[i]);
        // The first checked choice wins. NoLimitChoice is not read: with none of the four channel
        // choices checked, limitChannel keeps its initial value.
        if (toggles.limitChannel < 0 && surface_.checked(LimitChoices[i])) toggles.limitChannel = static_cast<int>(i);
    }
    return toggles;
}

GraphInputs ResultsGraph::Graph() const
{
    const DisplayRecords& r = records_;
    return GraphInputs{r.setup,   r.settings, r.channels, r.sweepResults, r.singleResults, r.currentPoint,
                       r.preScan, r.maxlevel, Toggles()};
}

void ResultsGraph::RedrawDisplays()
{
    monitor_.DrawMonitorBars();
    if (showGraph) showGraph(Graph());
}

void ResultsGraph::PaintMainWindow()
{
    // Must precede the redraw, because Graph passes the settings on and PlotRange may be corrected
    // here.
    ShowPlotRange();

    const SystemSettings& s = records_.settings;
    for (size_t i = 0; i < ChannelCount; ++i) surface_.setColour(TraceSwatches[i], records_.channels[i].colour);
    surface_.setColour(PreScanSwatch, s.pscancolor);
    surface_.setColour(SetPointSwatch, s.setpointcolor);
    surface_.setColour(StressLevelSwatch, s.achievecolor);

    for (size_t i = 0; i < ChannelCount; ++i) {
        const std::string& name = records_.channels[i].name;
        surface_.setText(ChannelTraceBoxes[i], name);
        surface_.setText(ChannelCaptions[i], ChannelLetters[i] + name);
        surface_.setText(LimitChoices[i], name + " Limits");
    }

    // The active flags have to be current before the redraw, since the graph is given these
    // channels.
    ApplyActiveChannelBits();
    RedrawDisplays();
}

void ResultsGraph::ShowPlotRange()
{
    const uint32_t range = graph::SelectedRange(records_.settings.PlotRange);
    surface_.setItemIndex(RangeSelector, static_cast<int>(range));
    // Written back so that the record agrees with the selector even when the stored range was
    // replaced.
    records_.settings.PlotRange = range;
}

void ResultsGraph::ApplyActiveChannelBits()
{
    for (size_t i = 0; i < ChannelCount; ++i) {
        // Bit 0 is not a channel: channel 0 tests 2 and channel 3 tests 16, so a value of 10 (2 +
        // 8) activates the first and third channels.
        const bool active = (records_.activeChannelBits & (2u << i)) != 0;
        surface_.setChecked(ChannelActiveBoxes[i], active);
        records_.channels[i].active = active;
    }
    RecountActiveChannels(records_.channels, records_.activeChannelBits, surface_);
}

void ResultsGraph::HidePanels()
{
    surface_.setVisible(ReportPanel, false);
    surface_.setVisible(SettingsPanel, false);
    surface_.setVisible(CustomPanel, false);
}

void ResultsGraph::ShowReportPanel()
{
    // Hiding all three first leaves the report panel as the only one of them visible.
    HidePanels();
    surface_.setVisible(ReportPanel, true);
}

void ResultsGraph::RadioGroup2Click()
{
    const int index = surface_.itemIndex(RangeSelector);
    // A negative index means no selection; cast to unsigned it would become a huge range, so the
    // stored one is kept.
    if (index >= 0) records_.settings.PlotRange = static_cast<uint32_t>(index);
    Repaint();
}

void ResultsGraph::TraceBoxClick() { Repaint(); }

void ResultsGraph::LimitChoiceClick() { Repaint(); }

// Redraws bars and graph at once, without going through the main window's repaint hook.
void ResultsGraph::checkbox9Click() { RedrawDisplays(); }

void ResultsGraph::sfwm1Click()
{
    // The member is the master state and the check mark follows it, so the flag flips first.
    showFieldWarnings = !showFieldWarnings;
    surface_.setChecked(FieldWarningsItem, showFieldWarnings);
}

void ResultsGraph::Repaint()
{
    if (repaint) repaint();
}

}  // namespace tv82
