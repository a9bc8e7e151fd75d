// Printing a picture of one of the program's windows on the printer the operator picks
// in the print dialog. The printer's orientation is switched to landscape for that
// print only.
#pragma once

#include <string>

#include "ports/PrintOutcome.h"

namespace tv82 {

class WindowPrinting {
public:
    enum class Size {
        AsOnScreen,  // the same physical size as on the screen
        FitPage,     // scaled to fit the page
    };

    virtual ~WindowPrinting() = default;
    // Shows the print dialog; once the operator confirms, prints the window's picture.
    virtual PrintOutcome printWindow(const std::string& window, Size size) = 0;
};

}  // namespace tv82
