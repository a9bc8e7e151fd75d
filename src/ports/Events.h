// Which core handler answers which event of which named control. The windows report
// what the operator does (a click, leaving a field, a timer tick) by control name and
// event; the core registers its handlers here once, so views stay free of logic and
// tests can fire the same events without any window.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tv82 {

enum class Event {
    Click,         // button, menu item, check box, radio group, or a left click on a label or panel
    RightMouseUp,  // the right mouse button released over the control
    Enter,         // the control receives the focus
    Exit,          // the control loses the focus
    Change,        // the operator changed the control's text
    Timer,         // a timer control fired
    Activate,      // a window became active (or was shown)
    Paint,         // a window's client area is being painted
};

const char* EventName(Event event);

class EventTable {
public:
    using Handler = std::function<void()>;
    using CellHandler = std::function<void(int column, int row)>;

    // One handler per control and event; registering again replaces it.
    void on(const std::string& control, Event event, Handler handler);
    // Runs the handler; false when none is registered. Handlers may fire events themselves.
    bool fire(const std::string& control, Event event) const;
    bool handles(const std::string& control, Event event) const;
    // A grid's cell (column, row) is about to be selected.
    void onCell(const std::string& control, CellHandler handler);
    bool fireCell(const std::string& control, int column, int row) const;
    // Every (control, event) pair that has a handler, in name order.
    std::vector<std::pair<std::string, Event>> bindings() const;
    // Decides, before any handler runs, whether the event is taken at all; a grid's
    // cell selection counts as its Click. Without a filter every event is taken.
    void setFilter(std::function<bool(const std::string& control, Event event)> takes);

private:
    bool takes(const std::string& control, Event event) const { return !filter_ || filter_(control, event); }

    std::map<std::pair<std::string, Event>, Handler> handlers_;
    std::map<std::string, CellHandler> cellHandlers_;
    std::function<bool(const std::string&, Event)> filter_;
};

}  // namespace tv82
