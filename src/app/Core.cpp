/*
 * Binds the ports and hands the subsystems the records and the other subsystems they work with.
 * Members are built in the order Core.h declares them, whatever the order of the list here, so
 * moving a declaration there can hand over an object not yet built.
 */
#include "app/Core.h"

namespace tv82 {

Core::Core(Adapter& adapterPort, Clock& clockPort, Pump& pumpPort, Operator& op, Surface& surfacePort)
    : adapter(adapterPort),
      clock(clockPort),
      pump(pumpPort),
      operatorBox(op, clockPort),
      surface(surfacePort),
      replies(*this),
      link(adapterPort, clockPort, pumpPort, operatorBox, statusPanel, session,
           LinkLogs{diagnosticsList, engineeringResponses}, replies),
      commands(link, setup, run, status, limits, operatorBox),
      setupPanel(setup, targetline, preScan, run, limits, conversions, surface, operatorBox)
{
    // Set in the body because runs and graph are declared after the objects that call them. The
    // lambdas keep this, which stays valid because a Core cannot be copied.
    commands.refuseDuringRun = [this](float frequencyMHz) { return runs.RefuseFrequency(frequencyMHz); };
    setupPanel.clearPreScan = [this] { runs.ClearPreScan(); };
    runs.redrawDisplays = [this] { graph.RedrawDisplays(); };
}

}  // namespace tv82
