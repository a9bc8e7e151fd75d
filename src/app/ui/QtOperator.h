// The Operator port on Qt message boxes and the input dialog, each modal over the
// window that is active.
#pragma once

#include "ports/Operator.h"

namespace tv82::ui {

class QtOperator final : public Operator {
public:
    void warning(const std::string& text) override;
    void message(const std::string& text) override;
    bool confirm(const std::string& text) override;
    bool warningQuestion(const std::string& text) override;
    Answer yesNoCancel(const std::string& text) override;
    void confirmOk(const std::string& text) override;
    void information(const std::string& text) override;
    std::optional<std::string> input(const std::string& caption, const std::string& prompt,
                                     const std::string& initial) override;
};

}  // namespace tv82::ui
