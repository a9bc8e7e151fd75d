// The program's one printer on Qt's printing support: the print dialog chooses a print
// queue or a PDF file and its settings, the page setup dialog its paper, and both the
// reports and the pictures of windows are printed on it.
#pragma once

#include <QPrinter>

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

    // The printer as the dialogs leave it.
    QPrinter& printer() { return printer_; }

private:
    const QtWindows& windows_;
    const ModalGate& gate_;
    QPrinter printer_;
};

}  // namespace tv82::ui
