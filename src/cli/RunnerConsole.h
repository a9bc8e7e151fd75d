// Where the headless runner writes: one line on standard error for every box, status
// panel error and problem of its own, and the run's progress on standard output —
// a bar redrawn in place on a terminal, one line per point otherwise.
#pragma once

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>

namespace tv82::cli {

// How long the runner's end waits for a reader of its output or its log who takes nothing
// (a pipe nobody reads, a stopped terminal, a stalled FIFO): after that it gives up what
// is left, so that it never hangs at its end. A reader who keeps taking is waited for.
inline constexpr std::chrono::milliseconds StalledReaderLimit{5000};

// Text as one line a terminal shows as it is: line breaks become blanks; control
// characters, and bytes that are not UTF-8, are written as escapes ("\x1B", "\u009B"),
// so no file's text can move the cursor, retitle the window or hide what follows.
std::string TerminalLine(std::string_view text);

class RunnerConsole {
public:
    // With `terminal`, `out` is a terminal: progress is a bar, point lines are left out.
    RunnerConsole(std::ostream& out, std::ostream& err, bool terminal);

    bool terminal() const { return terminal_; }

    // "KIND: TEXT" on standard error, as one terminal line whatever the text holds.
    void note(std::string_view kind, std::string_view text);
    // "tv82 run: TEXT": the runner's own reason for refusing or ending.
    void problem(std::string_view text);
    // Text as it is on standard error (the usage text).
    void usage(std::string_view text);

    // One line of progress on standard output (no terminal).
    void point(std::string_view line);
    // The progress bar, redrawn in place (terminal); the same bar again draws nothing.
    void bar(std::string_view text);
    // Ends the bar's line, so the next output starts on a line of its own.
    void endBar();

private:
    // A line on standard error must not land in the middle of the bar.
    void clearBar();

    std::ostream& out_;
    std::ostream& err_;
    bool terminal_;
    std::string bar_;
    bool barShown_ = false;
};

}  // namespace tv82::cli
