// The WindowPrinting port on Qt's printer and print dialog: one printer for the
// program, chosen and set up in the print dialog, printing a window's picture.
#pragma once

#include <QPrinter>

#include "ports/WindowPrinting.h"

namespace tv82::ui {

class QtWindows;

class QtWindowPrinting final : public WindowPrinting {
public:
    explicit QtWindowPrinting(const QtWindows& windows);

    bool printWindow(const std::string& window, Size size) override;

private:
    const QtWindows& windows_;
    QPrinter printer_;
};

}  // namespace tv82::ui
