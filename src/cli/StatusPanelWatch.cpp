#include "cli/StatusPanelWatch.h"

#include "link/LinkControls.h"
#include "ports/Colours.h"

namespace tv82::cli {

StatusPanelWatch::StatusPanelWatch(const Surface& surface, RunnerConsole& console)
    : surface_(surface), console_(console)
{
}

void StatusPanelWatch::changed(const std::string& control, Property property)
{
    if ((control == control::ErrorText && property == Property::Text) ||
        (control == control::ErrorPanel && property == Property::Colour))
        pending_ = true;
}

void StatusPanelWatch::flush(const std::string* boxText)
{
    if (!pending_) return;
    pending_ = false;
    const std::string text = surface_.text(control::ErrorText);
    if (text.empty() || surface_.colour(control::ErrorPanel) != colour::Red) {
        shown_.reset();
        return;
    }
    if (shown_ == text) return;
    shown_ = text;
    if (boxText && *boxText == text) return;
    console_.note("error", text);
}

}  // namespace tv82::cli
