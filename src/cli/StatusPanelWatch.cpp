/*
 * Turns changes of the status panel into error lines, each error once. changed() queues what the
 * panel shows at that moment, and flush() later prints the queue in order. An empty string in the
 * queue marks a point where the error was gone, after which the same text counts as new.
 */
#include "cli/StatusPanelWatch.h"

#include "records/Colours.h"
#include "run/StatusControls.h"

namespace tv82::cli {

StatusPanelWatch::StatusPanelWatch(const Surface& surface, RunnerConsole& console)
    : surface_(surface), console_(console)
{
}

void StatusPanelWatch::changed(const std::string& control, Property property)
{
    const bool textChanged = control == control::ErrorText && property == Property::Text;
    const bool colourChanged = control == control::ErrorPanel && property == Property::Colour;
    if (!textChanged && !colourChanged) return;
    // Reads both controls whichever one changed, as text and colour arrive separately; an error
    // queued twice that way is dropped in flush().
    const std::string text = surface_.text(control::ErrorText);
    if (surface_.colour(control::ErrorPanel) == colour::Red && !text.empty()) {
        noted_.push_back(text);
    } else if (text.empty() || colourChanged) {
        // Cleared, or no longer an error: the next error is new even with the same text.
        noted_.push_back(std::string());
    }
}

void StatusPanelWatch::flush(const std::string* boxText)
{
    std::vector<std::string> noted;
    noted.swap(noted_);
    for (size_t i = 0; i < noted.size(); ++i) {
        const std::string& text = noted[i];
        if (text.empty()) {
            shown_.reset();
            continue;
        }
        if (shown_ == text) continue;
        shown_ = text;
        const bool last = i + 1 == noted.size();
        // The box already tells the user this error. It still counts as shown, so a later flush
        // does not repeat it.
        if (last && boxText && *boxText == text) continue;
        console_.note("error", text);
    }
}

}  // namespace tv82::cli
