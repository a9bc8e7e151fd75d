// An operator that answers from a script and remembers every box it was shown.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ports/Operator.h"

namespace tv82::test {

struct ShownBox {
    // "warning", "message", "confirm", "warningQuestion", "yesNoCancel", "confirmOk", "information", "input"
    std::string kind;
    std::string text;
};

class ScriptedOperator final : public Operator {
public:
    void warning(const std::string& text) override { show({"warning", text}); }
    void message(const std::string& text) override { show({"message", text}); }
    bool confirm(const std::string& text) override;
    bool warningQuestion(const std::string& text) override;
    Answer yesNoCancel(const std::string& text) override;
    void confirmOk(const std::string& text) override { show({"confirmOk", text}); }
    void information(const std::string& text) override { show({"information", text}); }
    std::optional<std::string> input(const std::string& caption, const std::string& prompt,
                                     const std::string& initial) override;

    // Answers for the next confirmations, in order; once used up, confirm answers defaultAnswer.
    std::deque<bool> answers;
    bool defaultAnswer = true;
    // Answers for the next Yes / No / Cancel questions; once used up, Cancel.
    std::deque<Answer> choices;
    std::deque<std::optional<std::string>> inputs;

    std::vector<ShownBox> shown;
    // Called as each box is shown, before it is answered (to look at the world behind it).
    std::function<void(const ShownBox&)> onShown;
    std::vector<std::string> texts(const std::string& kind) const;
    bool saw(const std::string& text) const;
    void clear() { shown.clear(); }

private:
    void show(ShownBox box);
    bool answer(const std::string& kind, const std::string& text);
};

}  // namespace tv82::test
