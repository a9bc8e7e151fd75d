#include "reports/ReportCommands.h"

#include "app/Core.h"
#include "ports/Events.h"

namespace tv82 {

ReportRecords ReportRecordsOf(const Core& core)
{
    return ReportRecords{core.SweepResults, core.targetline, core.setup,
                         core.resultsFile.title,        core.session.clockText,  core.resultsFile.resultnotes};
}

ReportCommands::ReportCommands(Core& core, EventTable& events, ReportPrinting& printing,
                               WindowPrinting& windowPrinting, FileChooser& chooser)
    : menu_(
          ReportRecordsOf(core), core.settings.resultspath, [&core] { return core.graph.Graph(); },
          [&core] { return core.run.runInProgress; },
          ReportPorts{printing, windowPrinting, chooser, core.operatorBox})
{
    events.on("Plot1", Event::Click, [this] { menu_.Plot1Click(); });
    events.on("Results1", Event::Click, [this] { menu_.Results1Click(); });
    events.on("PrinterSetup1", Event::Click, [this] { menu_.PrinterSetup1Click(); });
    events.on("Screendump1", Event::Click, [this] { menu_.Screendump1Click(); });
    events.on("ExportPDF1", Event::Click, [this] { menu_.ExportPDF1Click(); });
}

}  // namespace tv82
