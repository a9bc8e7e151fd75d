/*
 * Every box passes through show, which records it and runs the callback before an answer is taken,
 * so the callback can still queue the answer to the very box it sees. Both kinds of yes/no
 * question share one queue; three-way questions and text inputs each have their own.
 */
#include "support/ScriptedOperator.h"

namespace tv82::test {

bool ScriptedOperator::confirm(const std::string& text) { return answer("confirm", text); }

bool ScriptedOperator::warningQuestion(const std::string& text) { return answer("warningQuestion", text); }

Answer ScriptedOperator::yesNoCancel(const std::string& text)
{
    show({"yesNoCancel", text});
    if (choices.empty()) return Answer::Cancel;
    const Answer choice = choices.front();
    choices.pop_front();
    return choice;
}

void ScriptedOperator::show(ShownBox box)
{
    shown.push_back(box);
    if (onShown) onShown(box);
}

bool ScriptedOperator::answer(const std::string& kind, const std::string& text)
{
    show({kind, text});
    if (answers.empty()) return defaultAnswer;
    bool answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedOperator::input(const std::string& caption, const std::string& prompt,
                                                   const std::string& initial)
{
    show({"input", caption + ": " + prompt});
    // With nothing scripted the operator accepts the initial text unchanged; a scripted nullopt is
    // passed on as it is.
    if (inputs.empty()) return initial;
    auto answer = inputs.front();
    inputs.pop_front();
    return answer;
}

std::vector<std::string> ScriptedOperator::texts(const std::string& kind) const
{
    std::vector<std::string> result;
    for (const auto& box : shown)
        if (box.kind == kind) result.push_back(box.text);
    return result;
}

bool ScriptedOperator::saw(const std::string& text) const
{
    // Matches the whole text of a box of any kind; an input box is stored as "caption: prompt".
    for (const auto& box : shown)
        if (box.text == text) return true;
    return false;
}

}  // namespace tv82::test
