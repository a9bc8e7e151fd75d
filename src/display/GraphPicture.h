// The results graph (GraphBitmap) as a picture, built fresh from what it shows: the
// frame of the mode and range, the chosen channel's limit lines, the set-point trace,
// and the traces of the results, the pre-scan and the EUT channels as the report
// panel's toggles select them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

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

// Where the results' and the pre-scan's frequencies lay on the frequency axis at the last
// build of a graph. The window builds its graph anew after every point: with these kept
// from one build to the next, only the frequencies that changed are placed again (a
// logarithm each), as long as the axis stays the same.
class FrequencyColumns {
public:
    // Forgets every column unless the axis is the one these were placed on.
    void UseAxis(uint32_t range, double lowMHz, double highMHz);
    // The column of entry n (1 up to the table's capacity) of the results or the
    // pre-scan, placed by `place` unless it was placed at this frequency before.
    template <typename Place>
    int Column(bool preScan, int n, float frequencyMHz, const Place& place)
    {
        std::vector<Entry>& entries = preScan ? preScan_ : results_;
        if (static_cast<size_t>(n) >= entries.size()) entries.resize(static_cast<size_t>(n) + 1);
        Entry& entry = entries[static_cast<size_t>(n)];
        const uint32_t bits = BitsOf(frequencyMHz);
        if (!entry.placed || entry.frequencyBits != bits) entry = {bits, place(frequencyMHz), true};
        return entry.x;
    }

private:
    struct Entry {
        uint32_t frequencyBits = 0;  // the frequency exactly as placed, NaN and -0 told apart
        int x = 0;
        bool placed = false;
    };
    static uint32_t BitsOf(float value);

    uint32_t range_ = 0;
    double lowMHz_ = 0;
    double highMHz_ = 0;
    std::vector<Entry> results_;
    std::vector<Entry> preScan_;
};

Picture BuildGraphPicture(const GraphInputs& inputs);
// The same into `picture`, whose storage is kept for the next redraw, and with the
// columns of the build before when given.
void BuildGraphPicture(const GraphInputs& inputs, Picture& picture, FrequencyColumns* columns = nullptr);

}  // namespace tv82
