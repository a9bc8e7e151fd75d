// The display's bitmaps as images, drawn from the records they show: the results graph
// (GraphBitmap, 848 x 350), the monitor bars (MonitorBitmap, 280 x 310) and the
// information window's calibration plot (244 x 100). The window, the headless runner
// and the printed reports all draw through these.
#pragma once

#include <QImage>

#include <string>

#include "display/GraphPicture.h"
#include "display/MonitorPicture.h"
#include "records/TransducerCharacteristic.h"

namespace tv82::render {

QImage RenderGraph(const GraphInputs& graph);
QImage RenderMonitor(const MonitorInputs& bars);
QImage RenderCalibrationPlot(const TransducerCharacteristic& characteristic);

// Writes the results graph as a PNG file (a Qt application must be running, for the
// fonts), replacing the file in one step as WriteFileAtomically does. Empty text when
// written, else why not.
std::string WriteGraphPng(const GraphInputs& graph, const std::string& file);

}  // namespace tv82::render
