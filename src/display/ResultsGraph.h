// The results graph on the report panel and the main window's display steps: the
// whole redraw (monitor bars, then graph), the report panel and its toggles, the Range
// selector, the legend swatches and channel captions, and the channel-active boxes
// that follow the stored channel-active bits.
#pragma once

#include <cstdint>
#include <functional>

#include "display/GraphPicture.h"
#include "display/MonitorPanel.h"
#include "ports/Surface.h"
#include "records/EutChannels.h"
#include "records/RunRecords.h"
#include "records/SystemSettings.h"
#include "records/TestSetup.h"

namespace tv82 {

// The records the graph draws and the paint keeps in step with the window.
struct DisplayRecords {
    const TestSetup& setup;
    SystemSettings& settings;    // PlotRange follows the Range selector
    EutChannels& channels;       // the active flags follow the channel-active bits
    uint8_t& activeChannelBits;  // A 2, B 4, C 8, D 16
    const ResultTable& sweepResults;
    const ResultTable& singleResults;
    const uint16_t& currentPoint;
    const PreScanTable& preScan;
    const float& maxlevel;
};

class ResultsGraph {
public:
    // Puts the design state of the report panel's toggles on the surface.
    ResultsGraph(Surface& surface, DisplayRecords records, MonitorPanel& monitor);

    // The graph as it stands, with the toggles as the report panel shows them.
    GraphInputs Graph() const;

    // The bars (with a fresh reading) and then the graph, each built anew.
    void RedrawDisplays();
    // The main window's paint after its caption: Range selector, legend swatches,
    // captions from the channel names, channel-active boxes, then the redraw.
    void PaintMainWindow();
    // The Range selector shows PlotRange; a stored range it has no item for selects
    // "  1MHz - 250MHz" and PlotRange follows.
    void ShowPlotRange();
    // The channel-active boxes and the channels' active flags from the stored bits.
    void ApplyActiveChannelBits();

    void HidePanels();
    void ShowReportPanel();

    void RadioGroup2Click();  // Range selector
    void TraceBoxClick();     // the channel trace boxes and "Pre Scan"
    void LimitChoiceClick();  // the five limit choices
    void checkbox9Click();    // "Set Point" and "Stress Level"
    void sfwm1Click();        // Display > "&Show Field Warning Messages"

    // Off at start; the menu item's check mark shows it.
    bool showFieldWarnings = false;

    // Views outside the core: the graph drawn into the report panel's paint box, and
    // a repaint of the main window. Unset hooks do nothing.
    std::function<void(const GraphInputs&)> showGraph;
    std::function<void()> repaint;

private:
    GraphToggles Toggles() const;
    void Repaint();

    Surface& surface_;
    DisplayRecords records_;
    MonitorPanel& monitor_;
};

}  // namespace tv82
