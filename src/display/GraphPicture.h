// The results graph (GraphBitmap) as a picture, built fresh from what it shows: the
// frame of the mode and range, the chosen channel's limit lines, the set-point trace,
// and the traces of the results, the pre-scan and the EUT channels as the report
// panel's toggles select them.
#pragma once

#include <array>
#include <cstdint>

#include "display/Picture.h"
#include "records/EutChannels.h"
#include "records/RunRecords.h"
#include "records/SystemSettings.h"
#include "records/TestSetup.h"

namespace tv82 {

// The report panel's display toggles.
struct GraphToggles {
    bool stressLevel = true;                          // "Stress Level"
    bool setPoint = true;                             // "Set Point"
    bool preScan = false;                             // "Pre Scan"
    std::array<bool, ChannelCount> channelTraces{};   // the channel-name boxes A..D
    int limitChannel = -1;                            // 0..3 for "<name> Limits", -1 "No Limit Display "
};

// Everything the graph is drawn from; the records are read, never kept.
struct GraphInputs {
    const TestSetup& setup;
    const SystemSettings& settings;  // colours and PlotRange
    const EutChannels& channels;
    const ResultTable& sweepResults;
    const ResultTable& singleResults;
    uint16_t currentPoint;
    const PreScanTable& preScan;
    float maxlevel;
    GraphToggles toggles;
};

Picture BuildGraphPicture(const GraphInputs& inputs);
// The same into `picture`, whose storage is kept for the next redraw.
void BuildGraphPicture(const GraphInputs& inputs, Picture& picture);

}  // namespace tv82
