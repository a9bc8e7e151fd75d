#include "display/render/DisplayImages.h"

#include <QBuffer>
#include <QImageWriter>

#include "display/CalibrationPlot.h"
#include "display/render/PicturePainter.h"
#include "storage/TextFile.h"

namespace tv82::render {

QImage RenderGraph(const GraphInputs& graph)
{
    // The graph is drawn after every point: its thousands of shapes reuse one list.
    thread_local Picture picture;
    BuildGraphPicture(graph, picture);
    return RenderPicture(picture);
}

QImage RenderMonitor(const MonitorInputs& bars)
{
    return RenderPicture(BuildMonitorPicture(bars));
}

QImage RenderCalibrationPlot(const TransducerCharacteristic& characteristic)
{
    return RenderPicture(BuildCalibrationPlot(characteristic));
}

bool RedrawGraph(const GraphInputs& graph, GraphCanvas& canvas, QImage& image)
{
    BuildGraphPicture(graph, canvas.picture.next(), &canvas.columns);
    return canvas.picture.Paint(image);
}

bool RedrawMonitor(const MonitorInputs& bars, PictureCanvas& canvas, QImage& image)
{
    canvas.next() = BuildMonitorPicture(bars);
    return canvas.Paint(image);
}

std::string WriteGraphPng(const GraphInputs& graph, const std::string& file)
{
    // Encoded in memory first, so the file is replaced the way every other file is: whole.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(RenderGraph(graph))) return writer.errorString().toStdString();
    if (auto error =
            WriteFileAtomically(file, std::string_view(png.constData(), static_cast<size_t>(png.size()))))
        return error->problem;
    return {};
}

}  // namespace tv82::render
