// What became of a print the operator asked for.
#pragma once

#include <string>

namespace tv82 {

struct PrintOutcome {
    bool printed = false;
    // Why the printer took nothing, or not every page, for the operator to read; empty
    // when all was printed or the operator cancelled.
    std::string problem;
};

}  // namespace tv82
