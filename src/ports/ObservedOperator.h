// The Operator port as the core uses it: every box goes to the real operator, and the
// time the last one closed is kept, so that a run can tell the time the operator spent
// answering from the time the instrument spent not answering. Every box of the port is
// passed on here, those with a default too.
#pragma once

#include <cstdint>

#include "ports/Clock.h"
#include "ports/Operator.h"

namespace tv82 {

class ObservedOperator final : public Operator {
public:
    ObservedOperator(Operator& inner, const Clock& clock) : inner_(inner), clock_(clock) {}

    void warning(const std::string& text) override;
    void message(const std::string& text) override;
    bool confirm(const std::string& text) override;
    bool runQuestion(const std::string& text) override;
    bool warningQuestion(const std::string& text) override;
    Answer yesNoCancel(const std::string& text) override;
    void confirmOk(const std::string& text) override;
    void information(const std::string& text) override;
    std::optional<std::string> input(const std::string& caption, const std::string& prompt,
                                     const std::string& initial) override;

    // Monotonic time at which the last box closed; 0 before the first.
    int64_t lastClosedNs() const { return lastClosedNs_; }

private:
    void closed() { lastClosedNs_ = clock_.monotonicNanoseconds(); }

    Operator& inner_;
    const Clock& clock_;
    int64_t lastClosedNs_ = 0;
};

}  // namespace tv82
