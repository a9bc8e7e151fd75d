// Turns what the status panel shows into "error:" lines, every error in the order it
// was shown, also one the next error replaced before anyone could look. An error is
// the panel's text while the panel is red (a link error, a PA fault, invalid
// conditions); the end-of-run messages that the panel shows on lime, or alongside their
// own box, are not errors.
//
// The panel's text and colour change one after the other: each text that stands on
// the red panel is noted as it comes, and the notes are printed at the next flush — at
// every pump, before every box, and when the runner has finished a step.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/RunnerConsole.h"
#include "ports/Surface.h"

namespace tv82::cli {

class StatusPanelWatch {
public:
    StatusPanelWatch(const Surface& surface, RunnerConsole& console);

    // To be called by the surface's listener for every change.
    void changed(const std::string& control, Property property);
    // Prints the errors noted since the last flush; the same error standing on from
    // one note to the next is printed once. A box about to show the text of the last
    // note is that text's own line: the error line is left out.
    void flush(const std::string* boxText = nullptr);

private:
    const Surface& surface_;
    RunnerConsole& console_;
    std::vector<std::string> noted_;
    std::optional<std::string> shown_;
};

}  // namespace tv82::cli
