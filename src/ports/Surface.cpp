/*
 * Keeps one state per control name in a map and tells the listener which property of which control
 * has changed. Writes go through slot(), which creates the entry on first use, while reads only
 * look it up and fall back on one shared default state. New values are stored before the listener
 * is called, so a listener that reads the control back gets the new value.
 */
#include "ports/Surface.h"

namespace tv82 {

namespace {
const ControlState& defaults()
{
    static const ControlState state;
    return state;
}
}  // namespace

ControlState& Surface::slot(std::string_view control)
{
    auto it = controls_.find(control);
    if (it != controls_.end()) return it->second;
    return controls_.emplace(std::string(control), ControlState{}).first->second;
}

void Surface::changed(std::string_view control, Property property)
{
    // Calling an empty std::function throws, hence the test; with no listener set, changes are
    // simply stored.
    if (listener_) listener_(std::string(control), property);
}

// An unchanged value returns without a notification, which also ends the echo when a listener
// writes back the value it was just told of. The slot is created before the comparison:
// setEnabled(name, true) on a control never written equals the default and notifies nobody, yet
// known() is true from then on.
#define TV82_SURFACE_SETTER(Name, Type, field, property)             \
    void Surface::Name(std::string_view control, Type value)          \
    {                                                                 \
        ControlState& s = slot(control);                              \
        if (s.field == value) return;                                 \
        s.field = value;                                              \
        changed(control, property);                                   \
    }

TV82_SURFACE_SETTER(setText, const std::string&, text, Property::Text)
TV82_SURFACE_SETTER(setColour, uint32_t, colour, Property::Colour)
TV82_SURFACE_SETTER(setFontColour, uint32_t, fontColour, Property::FontColour)
TV82_SURFACE_SETTER(setEnabled, bool, enabled, Property::Enabled)
TV82_SURFACE_SETTER(setVisible, bool, visible, Property::Visible)
TV82_SURFACE_SETTER(setChecked, bool, checked, Property::Checked)
TV82_SURFACE_SETTER(setItemIndex, int, itemIndex, Property::ItemIndex)
TV82_SURFACE_SETTER(setHint, const std::string&, hint, Property::Hint)

#undef TV82_SURFACE_SETTER

// A timer's interval is set again even when unchanged: setting it restarts a running timer.
void Surface::setInterval(std::string_view control, int milliseconds)
{
    slot(control).intervalMs = milliseconds;
    changed(control, Property::Interval);
}

void Surface::setCell(std::string_view control, int column, int row, const std::string& text)
{
    auto& cells = slot(control).cells;
    auto key = std::make_pair(column, row);
    auto it = cells.find(key);
    if (it != cells.end() && it->second == text) return;
    // An empty text is stored as no cell at all, which cell() reads back as empty. Clearing a
    // filled cell erases it and notifies; clearing an absent one does neither.
    if (text.empty()) {
        if (it == cells.end()) return;
        cells.erase(it);
    } else {
        cells[key] = text;
    }
    changed(control, Property::Cells);
}

void Surface::addLine(std::string_view control, const std::string& line)
{
    slot(control).lines.push_back(line);
    changed(control, Property::Lines);
}

void Surface::setLines(std::string_view control, std::vector<std::string> lines)
{
    slot(control).lines = std::move(lines);
    // Sent even when the new lines equal the old ones, so clearing an empty list is still
    // announced.
    changed(control, Property::Lines);
}

void Surface::clearLines(std::string_view control) { setLines(control, {}); }

ControlState Surface::state(std::string_view control) const
{
    auto it = controls_.find(control);
    return it == controls_.end() ? defaults() : it->second;
}

bool Surface::known(std::string_view control) const { return controls_.count(control) != 0; }

// Reads by find, so asking about an unknown control adds no entry and leaves known() false.
#define TV82_SURFACE_GETTER(Name, Type, field)                        \
    Type Surface::Name(std::string_view control) const                \
    {                                                                 \
        auto it = controls_.find(control);                            \
        return it == controls_.end() ? defaults().field : it->second.field; \
    }

TV82_SURFACE_GETTER(text, std::string, text)
TV82_SURFACE_GETTER(colour, uint32_t, colour)
TV82_SURFACE_GETTER(fontColour, uint32_t, fontColour)
TV82_SURFACE_GETTER(enabled, bool, enabled)
TV82_SURFACE_GETTER(visible, bool, visible)
TV82_SURFACE_GETTER(checked, bool, checked)
TV82_SURFACE_GETTER(itemIndex, int, itemIndex)
TV82_SURFACE_GETTER(hint, std::string, hint)
TV82_SURFACE_GETTER(interval, int, intervalMs)
TV82_SURFACE_GETTER(lines, std::vector<std::string>, lines)

#undef TV82_SURFACE_GETTER

std::string Surface::cell(std::string_view control, int column, int row) const
{
    auto it = controls_.find(control);
    if (it == controls_.end()) return {};
    auto c = it->second.cells.find({column, row});
    return c == it->second.cells.end() ? std::string() : c->second;
}

}  // namespace tv82
