#include "display/render/DisplayImages.h"

#include <QImageWriter>

#include "display/CalibrationPlot.h"
#include "display/render/PicturePainter.h"

namespace tv82::render {

QImage RenderGraph(const GraphInputs& graph)
{
    // The graph is drawn after every point: its thousands of shapes reuse one list.
    thread_local Picture picture;
    BuildGraphPicture(graph, picture);
    return RenderPicture(picture);
}

QImage RenderMonitor(const MonitorInputs& bars) { return RenderPicture(BuildMonitorPicture(bars)); }

QImage RenderCalibrationPlot(const TransducerCharacteristic& characteristic)
{
    return RenderPicture(BuildCalibrationPlot(characteristic));
}

std::string WriteGraphPng(const GraphInputs& graph, const std::string& file)
{
    QImageWriter writer(QString::fromStdString(file), "png");
    if (writer.write(RenderGraph(graph))) return {};
    return writer.errorString().toStdString();
}

}  // namespace tv82::render
