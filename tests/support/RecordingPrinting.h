// A window printer for tests: remembers what it was asked to print, prints nothing.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ports/WindowPrinting.h"

namespace tv82::test {

class RecordingPrinting final : public WindowPrinting {
public:
    bool printWindow(const std::string& window, Size size) override
    {
        printed.emplace_back(window, size);
        return true;
    }

    std::vector<std::pair<std::string, Size>> printed;
};

}  // namespace tv82::test
