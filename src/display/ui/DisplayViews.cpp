#include "display/ui/DisplayViews.h"

#include <QPointer>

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
    core.graph.showGraph = [box = BoxOf(binder, "PaintBox1")](const GraphInputs& graph) {
        if (box) box->setImage(render::RenderGraph(graph));
    };
    core.monitor.paintBars = [box = BoxOf(binder, "Image2")](const MonitorInputs& bars) {
        if (box) box->setImage(render::RenderMonitor(bars));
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
