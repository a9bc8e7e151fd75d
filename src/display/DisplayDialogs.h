// The display's dialogs on a core: the colours, the EUT settings and the information
// window, each given the records it edits and the ports it uses, with their controls'
// events registered in the main window's event table.
#pragma once

#include "display/EutSettings.h"
#include "display/Information.h"
#include "display/ScreenColours.h"
#include "ports/ColourChooser.h"
#include "ports/WindowPrinting.h"
#include "ports/Windows.h"

namespace tv82 {

class Core;
class EventTable;

class DisplayDialogs {
public:
    DisplayDialogs(Core& core, EventTable& events, Windows& windows, ColourChooser& chooser,
                   WindowPrinting& printing);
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
