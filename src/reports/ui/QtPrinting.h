// The program's one printer on Qt's printing support: the print dialog chooses a print
// queue or a PDF file and its settings, the page setup dialog its paper, and both the
// reports and the pictures of windows are printed on it.
#pragma once

#include <QPrinter>

#include <memory>

#include "ports/WindowPrinting.h"
#include "reports/ReportPrinting.h"

namespace tv82::ui {

class ModalGate;
class QtWindows;

// While the gate refuses (a run holds the instrument) every print dialog counts as cancelled.
class QtPrinting final : public WindowPrinting, public ReportPrinting {
public:
    QtPrinting(const QtWindows& windows, const ModalGate& gate);

    PrintOutcome printWindow(const std::string& window, Size size) override;
    void setUpPrinter() override;
    PrintOutcome printReport(const PrintRequest& request) override;

    // The printer as the dialogs leave it. Made the first time it is asked for: a printer
    // brings up the print system (its plugin, the print queues), which a program that
    // never prints does not keep.
    QPrinter& printer();

private:
    const QtWindows& windows_;
    const ModalGate& gate_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace tv82::ui
