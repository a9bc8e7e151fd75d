// Where the printed pages go: the program's printer (a print queue, or a PDF file
// chosen in the print dialog) and the report exported as a PDF. Both lay the pages out
// in the frame of their own page and paint them with PagePainter.
#pragma once

#include <QPrinter>
#include <string>
#include <vector>

#include "ports/PrintOutcome.h"
#include "reports/ReportDocument.h"
#include "reports/ReportPrinting.h"

namespace tv82::render {

// Lays the request's pages out on the printer's printable page and prints them, those
// in the printer's page ranges only when it has some. A printer that feeds a print
// queue takes every page as a print job of its own; one that writes a PDF file takes
// them all in that one file, since a file per page would keep only the last.
PrintOutcome PrintOnPrinter(QPrinter& printer, const PrintRequest& request);

// The whole report as a PDF on A4, with its title and the program as its creator:
// its bytes, or empty when it could not be drawn. A Qt application must be running.
std::string RenderReportPdf(const ReportDocument& document);

}  // namespace tv82::render
