#include "app/Core.h"

namespace tv82 {

Core::Core(Adapter& adapterPort, Clock& clockPort, Pump& pumpPort, Operator& op, Surface& surfacePort)
    : adapter(adapterPort),
      clock(clockPort),
      pump(pumpPort),
      operatorBox(op, clockPort),
      surface(surfacePort),
      link(*this),
      commands(*this),
      replies(*this),
      setupPanel(setup, targetline, preScan, run, limits, conversions, surface, operatorBox)
{
    setupPanel.clearPreScan = [this] { runs.ClearPreScan(); };
    runs.redrawDisplays = [this] { graph.RedrawDisplays(); };
}

}  // namespace tv82
