// The report commands on a core: the File menu's print, screendump and PDF export
// items, given the records they print and the printing ports, with their clicks
// registered in the main window's event table.
#pragma once

#include "ports/FileChooser.h"
#include "ports/WindowPrinting.h"
#include "reports/ReportDocument.h"
#include "reports/ReportMenu.h"
#include "reports/ReportPrinting.h"

namespace tv82 {

class Core;
class EventTable;

// The records of the core a report prints.
ReportRecords ReportRecordsOf(const Core& core);

class ReportCommands {
public:
    ReportCommands(Core& core, EventTable& events, ReportPrinting& printing, WindowPrinting& windowPrinting,
                   FileChooser& chooser);
    ReportCommands(const ReportCommands&) = delete;
    ReportCommands& operator=(const ReportCommands&) = delete;

    ReportMenu& menu() { return menu_; }

private:
    ReportMenu menu_;
};

}  // namespace tv82
