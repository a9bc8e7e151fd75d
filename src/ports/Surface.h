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

    void setText(const std::string& control, const std::string& text);
    void setColour(const std::string& control, uint32_t colour);
    void setFontColour(const std::string& control, uint32_t colour);
    void setEnabled(const std::string& control, bool enabled);
    void setVisible(const std::string& control, bool visible);
    void setChecked(const std::string& control, bool checked);
    void setItemIndex(const std::string& control, int index);
    void setHint(const std::string& control, const std::string& hint);
    void setInterval(const std::string& control, int milliseconds);
    void setCell(const std::string& control, int column, int row, const std::string& text);
    void addLine(const std::string& control, const std::string& line);
    void setLines(const std::string& control, std::vector<std::string> lines);
    void clearLines(const std::string& control);

    std::string text(const std::string& control) const;
    uint32_t colour(const std::string& control) const;
    uint32_t fontColour(const std::string& control) const;
    bool enabled(const std::string& control) const;
    bool visible(const std::string& control) const;
    bool checked(const std::string& control) const;
    int itemIndex(const std::string& control) const;
    std::string hint(const std::string& control) const;
    int interval(const std::string& control) const;
    std::string cell(const std::string& control, int column, int row) const;
    std::vector<std::string> lines(const std::string& control) const;

    // The whole state of one control; defaults for a control never written.
    ControlState state(const std::string& control) const;
    bool known(const std::string& control) const;

    // One listener per view; it hears every change, whoever made it.
    void setListener(Listener listener) { listener_ = std::move(listener); }

private:
    ControlState& slot(const std::string& control) { return controls_[control]; }
    void changed(const std::string& control, Property property);

    std::unordered_map<std::string, ControlState> controls_;
    Listener listener_;
};

}  // namespace tv82
