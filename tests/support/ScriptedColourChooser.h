// A colour picker for tests: answers from a script (nullopt: cancelled) and remembers
// the colour it was opened on each time.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "ports/ColourChooser.h"

namespace tv82::test {

class ScriptedColourChooser final : public ColourChooser {
public:
    std::optional<uint32_t> chooseColour(uint32_t initial) override
    {
        openedOn.push_back(initial);
        if (answers.empty()) return std::nullopt;
        std::optional<uint32_t> answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<std::optional<uint32_t>> answers;
    std::vector<uint32_t> openedOn;
};

}  // namespace tv82::test
