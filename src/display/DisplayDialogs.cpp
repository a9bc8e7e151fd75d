/*
 * Connects three dialogs to the records they edit, to the graph and to the event table. The
 * constructor hands each dialog its references, then sets the callbacks, and registers the
 * handlers last, so an event finds the callbacks in place. The handlers hold `this` and the
 * callbacks hold a reference to the graph: this object must live as long as events can arrive, and
 * the graph as long as the dialogs are used.
 */
#include "display/DisplayDialogs.h"

#include <string>
#include <utility>

#include "display/DisplayWindows.h"
#include "ports/Events.h"

namespace tv82 {

DisplayDialogs::DisplayDialogs(const DisplayDialogRecords& records, ResultsGraph& graph, Surface& surface,
                               Operator& operatorBox, Clock& clock, EventTable& events, Windows& windows,
                               ColourChooser& chooser, WindowPrinting& printing,
                               std::function<void()> saveSettings)
    : screenColours_(records.settings, records.ansettings, records.windowTitle, surface, operatorBox, chooser,
                     windows),
      eutSettings_(records.ansettings, records.settings.limitcolor, surface, operatorBox, chooser, windows),
      information_(records.information, surface, clock, printing, operatorBox, windows)
{
    // The graph's repaint hook is tested at each call, not here, so it may be set or replaced
    // after the dialogs are built.
    screenColours_.repaintMain = [&graph] {
        if (graph.repaint) graph.repaint();
    };
    eutSettings_.saveSettings = std::move(saveSettings);
    // Unlike the colours dialog, which only asks for a repaint, accepted EUT settings go through
    // the graph's full RedrawDisplays.
    eutSettings_.redrawDisplays = [&graph] { graph.RedrawDisplays(); };
    RegisterHandlers(events);
}

void DisplayDialogs::RegisterHandlers(EventTable& events)
{
    using displaywindow::EutSettings;
    using displaywindow::Information;
    using displaywindow::ScreenColours;
    // Builds the event key of a control: "Button2" in the colours window becomes
    // "scrncol.Button2".
    auto control = [](const char* window, const char* name) { return std::string(window) + "." + name; };

    // Inside this function the plain names ScreenColours, EutSettings and Information mean window
    // names, so the classes need the tv82:: prefix. The stored handler copies the member pointer,
    // since the helper's own parameter is gone when the event comes.
    auto colours = [&](const char* name, void (tv82::ScreenColours::*handler)()) {
        events.on(control(ScreenColours, name), Event::Click, [this, handler] { (screenColours_.*handler)(); });
    };
    events.on(ScreenColours, Event::Activate, [this] { screenColours_.FormActivate(); });
    colours("Button2", &tv82::ScreenColours::Button2Click);
    colours("Button3", &tv82::ScreenColours::Button3Click);
    colours("Button7", &tv82::ScreenColours::Button7Click);
    colours("Button6", &tv82::ScreenColours::Button6Click);
    colours("Button8", &tv82::ScreenColours::Button8Click);
    colours("Button1", &tv82::ScreenColours::Button1Click);
    colours("Button11", &tv82::ScreenColours::Button11Click);
    colours("Button12", &tv82::ScreenColours::Button12Click);
    colours("Button13", &tv82::ScreenColours::Button13Click);
    colours("Button9", &tv82::ScreenColours::Button9Click);
    colours("Button10", &tv82::ScreenColours::Button10Click);

    auto eut = [&](const char* name, void (tv82::EutSettings::*handler)()) {
        events.on(control(EutSettings, name), Event::Click, [this, handler] { (eutSettings_.*handler)(); });
    };
    // Activation is registered under the window's bare name and refills every field from the
    // stored settings.
    events.on(EutSettings, Event::Activate, [this] { eutSettings_.FormPaint(); });
    eut("Button27", &tv82::EutSettings::Button27Click);
    eut("Button28", &tv82::EutSettings::Button28Click);
    eut("Button29", &tv82::EutSettings::Button29Click);
    eut("Button30", &tv82::EutSettings::Button30Click);
    eut("Button25", &tv82::EutSettings::Button25Click);
    eut("Button3", &tv82::EutSettings::Button3Click);
    eut("Button1", &tv82::EutSettings::Button1Click);
    eut("Button2", &tv82::EutSettings::Button2Click);

    auto info = [&](const char* name, void (tv82::Information::*handler)()) {
        events.on(control(Information, name), Event::Click, [this, handler] { (information_.*handler)(); });
    };
    events.on(Information, Event::Activate, [this] { information_.FormActivate(); });
    // The memo reports when it is left, not when it is clicked, so it is registered without the
    // click helper.
    events.on(control(Information, "Memo1"), Event::Exit, [this] { information_.Memo1Exit(); });
    info("Button1", &tv82::Information::Button1Click);
    info("Button2", &tv82::Information::Button2Click);
    info("Button3", &tv82::Information::Button3Click);
}

}  // namespace tv82
