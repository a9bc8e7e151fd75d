// The program's windows as a whole: showing a dialog, closing a window, sizing the
// main window. Controls inside windows go through the Surface; this port covers
// what happens to the windows themselves. The GUI acts on real windows; tests and
// the headless runner record or ignore the requests.
#pragma once

#include <string>

namespace tv82 {

class Windows {
public:
    virtual ~Windows() = default;
    // Shows the window and returns once the operator has closed it.
    virtual void showModal(const std::string& window) = 0;
    // Shows the window and returns at once.
    virtual void show(const std::string& window) = 0;
    // Asks the window to close; for the main window this runs its close question.
    virtual void close(const std::string& window) = 0;
    // Gives the window this outer size in pixels and centres it on the screen.
    virtual void resizeAndCentre(const std::string& window, int widthPx, int heightPx) = 0;
};

}  // namespace tv82
