// The named controls of the program's windows, as an in-memory model.
//
// The core reads and writes controls by their names ("Edit2", "Shape7", "Label66").
// The GUI binds each widget with that object name to the model in both directions;
// the headless runner and the tests use the model alone. A control that was never
// written reads as its defaults.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/Colours.h"

namespace tv82 {

enum class Property {
    Text,
    Colour,
    FontColour,
    Enabled,
    Visible,
    Checked,
    ItemIndex,
    Hint,
    Interval,
    Cells,
    Lines,
};

struct ControlState {
    std::string text;
    uint32_t colour = colour::ButtonFace;
    uint32_t fontColour = colour::Black;
    bool enabled = true;
    bool visible = true;
    bool checked = false;
    int itemIndex = -1;
    std::string hint;
    int intervalMs = 0;
    std::map<std::pair<int, int>, std::string> cells;  // (column, row) -> text
    std::vector<std::string> lines;
};

class Surface {
public:
    using Listener = std::function<void(const std::string& control, Property changed)>;

    void setText(std::string_view control, const std::string& text);
    void setColour(std::string_view control, uint32_t colour);
    void setFontColour(std::string_view control, uint32_t colour);
    void setEnabled(std::string_view control, bool enabled);
    void setVisible(std::string_view control, bool visible);
    void setChecked(std::string_view control, bool checked);
    void setItemIndex(std::string_view control, int index);
    void setHint(std::string_view control, const std::string& hint);
    void setInterval(std::string_view control, int milliseconds);
    void setCell(std::string_view control, int column, int row, const std::string& text);
    void addLine(std::string_view control, const std::string& line);
    void setLines(std::string_view control, std::vector<std::string> lines);
    void clearLines(std::string_view control);

    std::string text(std::string_view control) const;
    uint32_t colour(std::string_view control) const;
    uint32_t fontColour(std::string_view control) const;
    bool enabled(std::string_view control) const;
    bool visible(std::string_view control) const;
    bool checked(std::string_view control) const;
    int itemIndex(std::string_view control) const;
    std::string hint(std::string_view control) const;
    int interval(std::string_view control) const;
    std::string cell(std::string_view control, int column, int row) const;
    std::vector<std::string> lines(std::string_view control) const;

    // The whole state of one control; defaults for a control never written.
    ControlState state(std::string_view control) const;
    bool known(std::string_view control) const;

    // One listener per view; it hears every change, whoever made it.
    void setListener(Listener listener) { listener_ = std::move(listener); }

private:
    // Names are looked up as they are given, without making a string of each: the core
    // sets a dozen lamps and labels on every reply of a run.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    ControlState& slot(std::string_view control);
    void changed(std::string_view control, Property property);

    std::unordered_map<std::string, ControlState, NameHash, std::equal_to<>> controls_;
    Listener listener_;
};

}  // namespace tv82
