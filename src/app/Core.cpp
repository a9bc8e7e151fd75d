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
      commands(*this),
      setupPanel(*this)
{
    runs.redrawDisplays = [this] { graph.RedrawDisplays(); };
}

}  // namespace tv82
