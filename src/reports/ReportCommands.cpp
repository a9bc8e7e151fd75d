/*
 * Connects the File menu's report items to the menu object that carries them out. The graph and
 * the run flag are passed as functions, so they are read at each click and not once at
 * construction. The handlers hold this object's address and the functions hold references, so the
 * object and what it was given must outlive the event table's use of them.
 */
#include "reports/ReportCommands.h"

#include "ports/Events.h"

namespace tv82 {

ReportCommands::ReportCommands(const ReportRecords& records, ResultsGraph& graph, const RunFlags& run,
                               const SystemSettings& settings, Operator& operatorBox, EventTable& events,
                               ReportPrinting& printing, WindowPrinting& windowPrinting, FileChooser& chooser)
    : menu_(
          records, settings.resultspath, [&graph] { return graph.Graph(); },
          [&run] { return run.runInProgress; }, ReportPorts{printing, windowPrinting, chooser, operatorBox})
{
    events.on("Plot1", Event::Click, [this] { menu_.Plot1Click(); });
    events.on("Results1", Event::Click, [this] { menu_.Results1Click(); });
    events.on("PrinterSetup1", Event::Click, [this] { menu_.PrinterSetup1Click(); });
    events.on("Screendump1", Event::Click, [this] { menu_.Screendump1Click(); });
    events.on("ExportPDF1", Event::Click, [this] { menu_.ExportPDF1Click(); });
}

}  // namespace tv82
