/*
 * Finds a handler by control name and event, or for a grid cell by control name alone, and runs it
 * before returning to the caller. The filter is asked at each firing that finds a handler;
 * handles() and bindings() ignore it and do not cover cell handlers.
 */
#include "ports/Events.h"

#include <utility>

namespace tv82 {

const char* EventName(Event event)
{
    switch (event) {
    case Event::Click: return "Click";
    case Event::RightMouseUp: return "RightMouseUp";
    case Event::Enter: return "Enter";
    case Event::Exit: return "Exit";
    case Event::Change: return "Change";
    case Event::Timer: return "Timer";
    case Event::Activate: return "Activate";
    case Event::Paint: return "Paint";
    }
    return "";
}

void EventTable::on(const std::string& control, Event event, Handler handler)
{
    handlers_[{control, event}] = std::move(handler);
}

bool EventTable::fire(const std::string& control, Event event) const
{
    auto it = handlers_.find({control, event});
    // The lookup comes first, so the filter is not asked about events without a handler; false
    // does not tell the two cases apart.
    if (it == handlers_.end() || !takes(control, event)) return false;
    // A copy: the handler may pump messages, and another event may register meanwhile.
    Handler handler = it->second;
    handler();
    return true;
}

void EventTable::onCell(const std::string& control, CellHandler handler)
{
    cellHandlers_[control] = std::move(handler);
}

bool EventTable::fireCell(const std::string& control, int column, int row) const
{
    auto it = cellHandlers_.find(control);
    if (it == cellHandlers_.end() || !takes(control, Event::Click)) return false;
    // Copied as in fire(), so that the handler may replace its own entry while it runs.
    CellHandler handler = it->second;
    handler(column, row);
    return true;
}

bool EventTable::handles(const std::string& control, Event event) const
{
    return handlers_.count({control, event}) != 0;
}

void EventTable::setFilter(std::function<bool(const std::string& control, Event event)> takes)
{
    // An empty function takes the filter away again, since takes() then lets everything through.
    filter_ = std::move(takes);
}

std::vector<std::pair<std::string, Event>> EventTable::bindings() const
{
    std::vector<std::pair<std::string, Event>> result;
    result.reserve(handlers_.size());
    for (const auto& entry : handlers_) result.push_back(entry.first);
    return result;
}

}  // namespace tv82
