// The display's drawings shown in the windows: the graph in the report panel's paint
// box, the bars in the monitor image, the calibration plot in the information window.
#pragma once

namespace tv82 {
class Information;
class MonitorPanel;
class ResultsGraph;
}  // namespace tv82

namespace tv82::ui {

class SurfaceBinder;

// The core's drawing hooks paint into the image controls the binder knows.
void ShowDisplayDrawings(ResultsGraph& graph, MonitorPanel& monitor, Information& information,
                         const SurfaceBinder& binder);
// The hooks let go of the controls (before the windows go).
void StopDisplayDrawings(ResultsGraph& graph, MonitorPanel& monitor, Information& information);

}  // namespace tv82::ui
