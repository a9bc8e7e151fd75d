// A printer for tests: remembers what it was asked to print, prints nothing. Reports
// are laid out on a page of 6600 x 10000 pixels (10 pixels a unit).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "display/GraphPicture.h"
#include "ports/WindowPrinting.h"
#include "reports/PageFrame.h"
#include "reports/ReportPrinting.h"

namespace tv82::test {

class RecordingPrinting final : public WindowPrinting, public ReportPrinting {
public:
    struct Report {
        std::string name;
        std::vector<PrintedPage> pages;
        bool withGraph = false;
        Picture graph;  // the graph as it was drawn for the print
    };

    PrintOutcome printWindow(const std::string& window, Size size) override
    {
        printed.emplace_back(window, size);
        return outcome;
    }

    void setUpPrinter() override { ++pageSetups; }

    PrintOutcome printReport(const PrintRequest& request) override
    {
        Picture graph;
        if (request.graph != nullptr) graph = BuildGraphPicture(*request.graph);
        reports.push_back({request.name, request.pages(frame), request.graph != nullptr, std::move(graph)});
        return outcome;
    }

    PageFrame frame = ComputePageFrame(6600, 10000);
    std::vector<std::pair<std::string, Size>> printed;
    std::vector<Report> reports;
    int pageSetups = 0;
    PrintOutcome outcome{true, {}};  // what every print comes to
};

}  // namespace tv82::test
