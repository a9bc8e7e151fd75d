/*
 * Turns each box into a line printed through show() and returns an answer at once, so no call
 * waits for a keypress. A "yes" from confirm() is kept in abandoned_, which changes how show()
 * words the later stop message.
 */
#include "cli/ConsoleOperator.h"

#include <utility>

#include "records/RunRecords.h"
#include "run/EndReasons.h"

namespace tv82::cli {

ConsoleOperator::ConsoleOperator(RunnerConsole& console, std::function<bool()> abandonUnreachable)
    : console_(console), abandonUnreachable_(std::move(abandonUnreachable))
{
}

void ConsoleOperator::show(const char* kind, const std::string& text)
{
    // The hook gets the box's own text, even when AbandonedMessage is printed in its place.
    if (beforeBox) beforeBox(text);
    // The run the runner itself abandoned was not stopped by anyone.
    if (abandoned_ && text == EndMessage(endreason::StoppedByUser)) {
        // Good for one message: a later stop is printed in its own words.
        abandoned_ = false;
        console_.note(kind, AbandonedMessage);
        return;
    }
    console_.note(kind, text);
}

void ConsoleOperator::warning(const std::string& text)
{
    show("warning", text);
}

void ConsoleOperator::message(const std::string& text)
{
    show("message", text);
}

void ConsoleOperator::confirmOk(const std::string& text)
{
    show("message", text);
}

void ConsoleOperator::information(const std::string& text)
{
    show("message", text);
}

bool ConsoleOperator::confirm(const std::string& text)
{
    // The text must match exactly; for any other question the && leaves the callback uncalled and
    // the answer is no.
    const bool yes = text == CannotReachQuestion && abandonUnreachable_();
    show("question", text + (yes ? " -> yes" : " -> no"));
    if (yes) abandoned_ = true;
    return yes;
}

Answer ConsoleOperator::yesNoCancel(const std::string& text)
{
    show("question", text + " -> cancel");
    return Answer::Cancel;
}

std::optional<std::string> ConsoleOperator::input(const std::string& caption, const std::string& prompt,
                                                  const std::string& /*initial*/)
{
    show("question", caption + ": " + prompt + " -> cancel");
    // Cancel is nullopt, distinct from an empty entry; the initial text is not used.
    return std::nullopt;
}

}  // namespace tv82::cli
