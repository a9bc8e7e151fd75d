// The report commands on a core: the File menu's print, screendump and PDF export
// items, given the records they print and the printing ports, with their clicks
// registered in the main window's event table.
#pragma once

#include "display/ResultsGraph.h"
#include "ports/FileChooser.h"
#include "ports/Operator.h"
#include "ports/WindowPrinting.h"
#include "records/RunRecords.h"
#include "records/SystemSettings.h"
#include "reports/ReportDocument.h"
#include "reports/ReportMenu.h"
#include "reports/ReportPrinting.h"

namespace tv82 {

class EventTable;

class ReportCommands {
public:
    // The reports print `records` with the graph as `graph` draws it; their file dialogs
    // open in the results folder of `settings`; nothing is printed while `run` is in progress.
    ReportCommands(const ReportRecords& records, ResultsGraph& graph, const RunFlags& run,
                   const SystemSettings& settings, Operator& operatorBox, EventTable& events,
                   ReportPrinting& printing, WindowPrinting& windowPrinting, FileChooser& chooser);
    ReportCommands(const ReportCommands&) = delete;
    ReportCommands& operator=(const ReportCommands&) = delete;

    ReportMenu& menu() { return menu_; }

private:
    ReportMenu menu_;
};

}  // namespace tv82
