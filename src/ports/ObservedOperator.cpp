/*
 * Passes each box to the same call on the inner operator and reads the clock only after that call
 * returns, so the kept time is when the box closed rather than when it opened.
 */
#include "ports/ObservedOperator.h"

namespace tv82 {

void ObservedOperator::warning(const std::string& text)
{
    inner_.warning(text);
    closed();
}

void ObservedOperator::message(const std::string& text)
{
    inner_.message(text);
    closed();
}

bool ObservedOperator::confirm(const std::string& text)
{
    const bool yes = inner_.confirm(text);
    closed();
    return yes;
}

bool ObservedOperator::runQuestion(const std::string& text)
{
    // Calls the inner runQuestion rather than confirm: the port's default would lead to confirm
    // and bypass an inner operator that shows a run's question in its own way.
    const bool yes = inner_.runQuestion(text);
    closed();
    return yes;
}

bool ObservedOperator::warningQuestion(const std::string& text)
{
    const bool yes = inner_.warningQuestion(text);
    closed();
    return yes;
}

Answer ObservedOperator::yesNoCancel(const std::string& text)
{
    const Answer answer = inner_.yesNoCancel(text);
    closed();
    return answer;
}

void ObservedOperator::confirmOk(const std::string& text)
{
    inner_.confirmOk(text);
    closed();
}

void ObservedOperator::information(const std::string& text)
{
    inner_.information(text);
    closed();
}

std::optional<std::string> ObservedOperator::input(const std::string& caption, const std::string& prompt,
                                                   const std::string& initial)
{
    std::optional<std::string> typed = inner_.input(caption, prompt, initial);
    closed();
    return typed;
}

}  // namespace tv82
