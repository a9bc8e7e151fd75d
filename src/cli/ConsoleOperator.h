// The operator of a run without a window: every box becomes one line on standard
// error, and the questions are answered without anyone at the keyboard. The
// cannot-reach question is answered by the runner (--on-unreachable); every other
// question gets "no", which discards nothing and closes nothing, and a question with a
// Cancel button gets "cancel", which leaves everything as it was; an input box is
// cancelled. A run ended by the runner's own "yes" to the cannot-reach question ends
// with AbandonedMessage, not with the message of a run the user stopped.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "cli/RunnerConsole.h"
#include "ports/Operator.h"

namespace tv82::cli {

inline constexpr const char* CannotReachQuestion = "TAL-8-2 Cannot Reach Set Point. Abandon Test ?";
inline constexpr const char* AbandonedMessage =
    "The Run has been Abandoned: the instrument cannot reach the set point.";

class ConsoleOperator final : public Operator {
public:
    // `abandonUnreachable` answers the cannot-reach question: true for "yes".
    ConsoleOperator(RunnerConsole& console, std::function<bool()> abandonUnreachable);

    void warning(const std::string& text) override;
    void message(const std::string& text) override;
    bool confirm(const std::string& text) override;
    Answer yesNoCancel(const std::string& text) override;
    void confirmOk(const std::string& text) override;
    void information(const std::string& text) override;
    std::optional<std::string> input(const std::string& caption, const std::string& prompt,
                                     const std::string& initial) override;

    // Runs before each box's line with the box's text, so what was shown before the
    // box is printed before it.
    std::function<void(const std::string& text)> beforeBox;

private:
    void show(const char* kind, const std::string& text);

    RunnerConsole& console_;
    std::function<bool()> abandonUnreachable_;
    bool abandoned_ = false;
};

}  // namespace tv82::cli
