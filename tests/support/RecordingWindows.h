// A windows port for tests: remembers every request, in order, as one line each
// ("showModal AboutBox", "close SplashForm", "resizeAndCentre TV82Screen 982x760").
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ports/Windows.h"

namespace tv82::test {

class RecordingWindows final : public Windows {
public:
    void showModal(const std::string& window) override
    {
        requests.push_back("showModal " + window);
        if (whileModal) whileModal(window);
    }
    void show(const std::string& window) override { requests.push_back("show " + window); }
    void close(const std::string& window) override { requests.push_back("close " + window); }
    void resizeAndCentre(const std::string& window, int widthPx, int heightPx) override
    {
        requests.push_back("resizeAndCentre " + window + " " + std::to_string(widthPx) + "x" +
                           std::to_string(heightPx));
    }

    std::vector<std::string> requests;
    // What the operator does in a modal window before it closes.
    std::function<void(const std::string& window)> whileModal;
};

}  // namespace tv82::test
