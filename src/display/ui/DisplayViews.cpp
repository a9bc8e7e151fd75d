/*
 * Connects the core's drawing hooks to the image boxes on screen. The graph and monitor hooks each
 * keep a canvas between calls and repaint only on a change, while the calibration plot is rendered
 * afresh each time. StopDisplayDrawings empties the same three hooks.
 */
#include "display/ui/DisplayViews.h"

#include <QPointer>

#include <memory>

#include "display/Information.h"
#include "display/MonitorPanel.h"
#include "display/ResultsGraph.h"
#include "display/render/DisplayImages.h"
#include "display/ui/ImageBox.h"
#include "widgets/SurfaceBinder.h"

namespace tv82::ui {

namespace {
// Null when the binder has no such object or it is not an ImageBox; the QPointer also turns null
// once the box is destroyed, so each hook tests it before drawing.
QPointer<ImageBox> BoxOf(const SurfaceBinder& binder, const char* control)
{
    return qobject_cast<ImageBox*>(binder.object(control));
}
}  // namespace

void ShowDisplayDrawings(ResultsGraph& graph, MonitorPanel& monitor, Information& information,
                         const SurfaceBinder& binder)
{
    // Both are drawn again on every pass of a dwell: only what moved is painted.
    graph.showGraph = [box = BoxOf(binder, "PaintBox1"),
                       canvas = std::make_shared<render::GraphCanvas>()](const GraphInputs& inputs) {
        if (box) box->updateImage([&](QImage& image) { return render::RedrawGraph(inputs, *canvas, image); });
    };
    monitor.paintBars = [box = BoxOf(binder, "Image2"),
                         canvas = std::make_shared<render::PictureCanvas>()](const MonitorInputs& bars) {
        if (box) box->updateImage([&](QImage& image) { return render::RedrawMonitor(bars, *canvas, image); });
    };
    information.showPlot = [box = BoxOf(binder, "Info.afbox")](const TransducerCharacteristic* characteristic) {
        if (!box) return;
        // A null characteristic means there is no plot to show, so the box is emptied.
        if (characteristic == nullptr) {
            box->clear();
        } else {
            box->setImage(render::RenderCalibrationPlot(*characteristic));
        }
    };
}

void StopDisplayDrawings(ResultsGraph& graph, MonitorPanel& monitor, Information& information)
{
    graph.showGraph = nullptr;
    monitor.paintBars = nullptr;
    information.showPlot = nullptr;
}

}  // namespace tv82::ui
