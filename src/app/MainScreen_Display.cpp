// The main window's display commands: the report panel and its toggles, the Range
// selector, and the windows of the colours, the EUT settings and the information.
#include "app/Core.h"
#include "app/MainScreen.h"
#include "display/DisplayControls.h"
#include "display/DisplayWindows.h"

namespace tv82 {

void MainScreen::RegisterDisplayHandlers()
{
    auto graph = [this](const char* control, void (ResultsGraph::*handler)()) {
        events_.on(control, Event::Click, [this, handler] { (core_.graph.*handler)(); });
    };
    graph(displaycontrol::RangeSelector, &ResultsGraph::RadioGroup2Click);
    for (const char* box : displaycontrol::ChannelTraceBoxes) graph(box, &ResultsGraph::TraceBoxClick);
    graph(displaycontrol::PreScanBox, &ResultsGraph::TraceBoxClick);
    for (const char* choice : displaycontrol::LimitChoices) graph(choice, &ResultsGraph::LimitChoiceClick);
    graph(displaycontrol::NoLimitChoice, &ResultsGraph::LimitChoiceClick);
    graph(displaycontrol::SetPointBox, &ResultsGraph::checkbox9Click);
    graph(displaycontrol::StressLevelBox, &ResultsGraph::checkbox9Click);
}

void MainScreen::Button7Click()
{
    // A run uses the setup as it was when it started: during a run the panel only changes.
    if (!core_.run.runInProgress) core_.setupPanel.ValidateCurrentMode();
    core_.graph.ShowReportPanel();
}

void MainScreen::Colours2Click()
{
    if (core_.run.runInProgress) return;
    windows_.showModal(displaywindow::ScreenColours);
    if (core_.graph.repaint) core_.graph.repaint();
}

void MainScreen::Information1Click()
{
    if (core_.run.runInProgress) return;
    windows_.showModal(displaywindow::Information);
}

void MainScreen::AnalogueChannelsSetup1Click()
{
    if (core_.run.runInProgress) return;
    windows_.showModal(displaywindow::EutSettings);
    // The captions that carry the channel names follow at once.
    if (core_.graph.repaint) core_.graph.repaint();
}

}  // namespace tv82
