// The display's dialogs on a core: the colours, the EUT settings and the information
// window, each given the records it edits and the ports it uses, with their controls'
// events registered in the main window's event table.
#pragma once

#include <functional>
#include <string>

#include "display/EutSettings.h"
#include "display/Information.h"
#include "display/ResultsGraph.h"
#include "display/ScreenColours.h"
#include "ports/Clock.h"
#include "ports/ColourChooser.h"
#include "ports/Operator.h"
#include "ports/Surface.h"
#include "ports/WindowPrinting.h"
#include "ports/Windows.h"
#include "records/EutChannels.h"
#include "records/SystemSettings.h"

namespace tv82 {

class EventTable;

// The records the display's dialogs edit and show.
struct DisplayDialogRecords {
    SystemSettings& settings;
    EutChannels& ansettings;
    const std::string& windowTitle;
    InformationRecords information;
};

class DisplayDialogs {
public:
    // The dialogs redraw and repaint through `graph`, and keep the EUT settings with
    // `saveSettings`.
    DisplayDialogs(const DisplayDialogRecords& records, ResultsGraph& graph, Surface& surface,
                   Operator& operatorBox, Clock& clock, EventTable& events, Windows& windows,
                   ColourChooser& chooser, WindowPrinting& printing, std::function<void()> saveSettings);
    DisplayDialogs(const DisplayDialogs&) = delete;
    DisplayDialogs& operator=(const DisplayDialogs&) = delete;

    ScreenColours& screenColours() { return screenColours_; }
    EutSettings& eutSettings() { return eutSettings_; }
    Information& information() { return information_; }

private:
    void RegisterHandlers(EventTable& events);

    ScreenColours screenColours_;
    EutSettings eutSettings_;
    Information information_;
};

}  // namespace tv82
