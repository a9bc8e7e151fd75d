// The program's printer for the reports: its page setup, and printing pages laid out
// for the page of the printer the operator picks in the print dialog.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "display/GraphPicture.h"
#include "ports/PrintOutcome.h"
#include "reports/PageFrame.h"
#include "reports/PrintedPage.h"

namespace tv82 {

// The pages of a report laid out in a page frame.
using PageLayout = std::function<std::vector<PrintedPage>(const PageFrame& frame)>;

struct PrintRequest {
    std::string name;  // the print job's name
    PageLayout pages;
    const GraphInputs* graph = nullptr;  // what a page's graph area shows; none without
};

class ReportPrinting {
public:
    virtual ~ReportPrinting() = default;
    // The page setup dialog of the printer the reports are printed on.
    virtual void setUpPrinter() = 0;
    // Shows the print dialog; once the operator confirms, lays the pages out for the
    // chosen printer's printable page and prints them.
    virtual PrintOutcome printReport(const PrintRequest& request) = 0;
};

}  // namespace tv82
