#include "display/ui/DisplayViews.h"

#include <QPointer>

#include <memory>

#include "app/Core.h"
#include "display/Information.h"
#include "display/render/DisplayImages.h"
#include "display/ui/ImageBox.h"
#include "widgets/SurfaceBinder.h"

namespace tv82::ui {

namespace {
QPointer<ImageBox> BoxOf(const SurfaceBinder& binder, const char* control)
{
    return qobject_cast<ImageBox*>(binder.object(control));
}
}  // namespace

void ShowDisplayDrawings(Core& core, Information& information, const SurfaceBinder& binder)
{
    // Both are drawn again on every pass of a dwell: only what moved is painted.
    core.graph.showGraph = [box = BoxOf(binder, "PaintBox1"),
                            canvas = std::make_shared<render::GraphCanvas>()](const GraphInputs& graph) {
        if (box) box->updateImage([&](QImage& image) { return render::RedrawGraph(graph, *canvas, image); });
    };
    core.monitor.paintBars = [box = BoxOf(binder, "Image2"),
                              canvas = std::make_shared<render::PictureCanvas>()](const MonitorInputs& bars) {
        if (box) box->updateImage([&](QImage& image) { return render::RedrawMonitor(bars, *canvas, image); });
    };
    information.showPlot = [box = BoxOf(binder, "Info.afbox")](const TransducerCharacteristic* characteristic) {
        if (!box) return;
        if (characteristic == nullptr) {
            box->clear();
        } else {
            box->setImage(render::RenderCalibrationPlot(*characteristic));
        }
    };
}

void StopDisplayDrawings(Core& core, Information& information)
{
    core.graph.showGraph = nullptr;
    core.monitor.paintBars = nullptr;
    information.showPlot = nullptr;
}

}  // namespace tv82::ui
