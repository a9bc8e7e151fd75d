// The windows port of a program without windows: there is nothing to show, close or
// size, so every request is let go.
#pragma once

#include <string>

#include "ports/Windows.h"

namespace tv82::cli {

class HeadlessWindows final : public Windows {
public:
    void showModal(const std::string& /*window*/) override {}
    void show(const std::string& /*window*/) override {}
    void close(const std::string& /*window*/) override {}
    void resizeAndCentre(const std::string& /*window*/, int /*widthPx*/, int /*heightPx*/) override {}
};

}  // namespace tv82::cli
