// Turns what the status panel shows into "error:" lines. An error is the panel's text
// while the panel is red (a link error, a PA fault, invalid conditions); the end-of-run
// messages that the panel shows on lime, or alongside their own box, are not errors.
//
// The panel's text and colour change one after the other, so the watch only notes
// that something changed and decides at the next flush: at every pump, before every
// box, and when the runner has finished a step.
#pragma once

#include <optional>
#include <string>

#include "cli/RunnerConsole.h"
#include "ports/Surface.h"

namespace tv82::cli {

class StatusPanelWatch {
public:
    StatusPanelWatch(const Surface& surface, RunnerConsole& console);

    // To be called by the surface's listener for every change.
    void changed(const std::string& control, Property property);
    // Prints the panel's error if it shows a new one. A box about to show the same
    // text is that text's own line: the error line is left out.
    void flush(const std::string* boxText = nullptr);

private:
    const Surface& surface_;
    RunnerConsole& console_;
    bool pending_ = false;
    std::optional<std::string> shown_;
};

}  // namespace tv82::cli
