/*
 * Turns one set of graph inputs into a list of lines, boxes and texts for the results graph. A
 * painter made for a single call fixes the range, the mode and the horizontal axis first, then
 * appends the frame, the limit and set-point lines, and the data traces in that order. Frequencies
 * and levels pass through two small conversion helpers, so the set point, limits and traces share
 * one scale. The sweep traces also share a cursor that remembers where the last point lay, so
 * their points must be visited in ascending order.
 */
#include "display/GraphPicture.h"

#include <algorithm>
#include <optional>

#include "display/GraphGeometry.h"
#include "display/SweepAxes.h"
#include "records/Colours.h"

namespace tv82 {

namespace {

using namespace graph;

constexpr int TraceWidth = 2;
// Ticks run from row 304 to 311, which ends them just above the axis labels at row 314.
constexpr int TickBottom = 311;
// Rows of the verdict strip when a Single run is drawn on a fixed range; the Sweep range takes its
// strip rows from elsewhere.
constexpr int StripTop = 322;
constexpr int StripBottom = 326;
// Sample n of a Single Frequency run lies at x = n + 32.
constexpr int SampleOffset = 32;
constexpr size_t FrameShapes = 128;

enum class SweepTrace { Results = 1, PreScan = 2 };

class GraphPainter {
public:
    GraphPainter(const GraphInputs& inputs, Picture& picture)
        : in_(inputs),
          range_(SelectedRange(inputs.settings.PlotRange)),
          mode_(inputs.setup.testmode),
          picture_(picture),
          lastSample_(singleFrequency() ? LastRecordedSample() : 0)
    {
        // At most one of the two axes is filled. Both stay empty on a fixed range, and the drawing
        // methods test them to learn which axis applies.
        if (range_ != SweepRange) return;
        if (singleFrequency())
            samples_.emplace(SampleCount(in_.setup, lastSample_));
        else
            sweep_.emplace(SweepSpan(in_.setup));
    }

    void Build()
    {
        picture_.shapes.clear();
        // The frame's few dozen shapes, then up to nine lines a result and one a pre-scan entry.
        picture_.shapes.reserve(FrameShapes + 9u * std::min<size_t>(in_.currentPoint, ResultCapacity) +
                                std::min<size_t>(in_.preScan.preScanCount, PreScanCapacity));
        DrawGraphFrame();
        DrawLimitsAndSetPoint();
        DrawDataTraces();
    }

private:
    int X(float frequencyMHz) const
    {
        // Serves Standard and Custom mode; Single mode places its samples by number and does not
        // come here.
        return sweep_ ? sweep_->X(frequencyMHz) : FreqToX(frequencyMHz, range_);
    }
    int Y(float levelVolts) const { return LevelToY(levelVolts, in_.maxlevel); }
    bool singleFrequency() const { return mode_ == testmode::Single; }

    void DrawGraphFrame()
    {
        const SystemSettings& s = in_.settings;
        picture_.width = BitmapWidth;
        picture_.height = BitmapHeight;
        picture_.box(1, 1, BitmapWidth, 344, s.gridcolor, s.bordercolor);
        // The white area must follow the outer box and precede the grid, since its fill would
        // otherwise cover the dotted lines. It reaches two rows below row 304, where 0 V lies.
        picture_.box(DataLeft, DataTop, DataRight, 306, s.gridcolor, colour::White);
        for (int y : HorizontalGridY()) picture_.dottedLine(DataLeft, y, DataRight - 1, y, s.gridcolor);
        for (int x : GridX()) picture_.dottedLine(x, DataTop, x, DataBottom - 1, s.gridcolor);
        for (int x : Ticks()) picture_.line(x, DataBottom, x, TickBottom, s.gridcolor);

        auto label = [&](const AxisLabel& l) {
            picture_.text(l.x, l.y, l.text, TextFace::GraphLabel, s.gridcolor, s.bordercolor, l.anchor);
        };
        for (const AxisLabel& l : LevelLabels(in_.maxlevel)) label(l);
        for (const AxisLabel& l : HorizontalLabels()) label(l);
        if (samples_)
            label({SampleCaption, AxisCaptionX, SampleCaptionY});
        else
            label({"MHz", AxisCaptionX, AxisCaptionY});
    }

    std::vector<int> GridX() const
    {
        if (sweep_) return sweep_->gridX();
        // On the sample axis the grid lines and the ticks use the same positions, so each tick
        // continues a grid line.
        if (samples_) return samples_->TickX();
        return VerticalGridX(singleFrequency(), range_);
    }

    std::vector<int> Ticks() const
    {
        if (sweep_) return sweep_->tickX();
        if (samples_) return samples_->TickX();
        return TickX(singleFrequency(), range_);
    }

    // The fixed ranges number the frequency axis of a sweep only.
    std::vector<AxisLabel> HorizontalLabels() const
    {
        if (sweep_) return sweep_->labels();
        if (samples_) return samples_->Labels();
        if (singleFrequency()) return {};
        return FrequencyLabels(range_);
    }

    void DrawLimitsAndSetPoint()
    {
        const SystemSettings& s = in_.settings;
        const int limit = in_.toggles.limitChannel;
        // The bounds are checked before the index is used, so -1 or a number past the last channel
        // draws no limit lines.
        if (limit >= 0 && limit < ChannelCount) {
            const EutChannelSettings& channel = in_.channels[static_cast<size_t>(limit)];
            for (float level : {channel.lowThreshold, channel.highThreshold}) {
                const int y = Y(level);
                picture_.line(DataLeft, y, DataRight, y, s.limitcolor, TraceWidth);
            }
        }
        if (!in_.toggles.setPoint) return;
        const TestSetup& t = in_.setup;
        if (mode_ == testmode::Standard) {
            const int y = Y(t.setpoint);
            picture_.line(X(t.startfreq), y, X(t.endfreq), y, s.setpointcolor, TraceWidth);
        } else if (mode_ == testmode::Single) {
            // With autoincrease set, a Single run gets no set-point line; otherwise it is one
            // level across the full width.
            if (t.autoincrease) return;
            const int y = Y(t.singlelevel);
            picture_.line(DataLeft, y, DataRight, y, s.setpointcolor, TraceWidth);
        } else if (mode_ == testmode::Custom) {
            // The table is read from entry 1, and a first entry without a frequency means no
            // trace. The negated comparison also treats NaN as no frequency.
            if (!(t.customtable[1].frequency > 0)) return;
            for (int i = 2; i <= CustomEntries; ++i) {
                const CustomPoint& from = t.customtable[static_cast<size_t>(i - 1)];
                const CustomPoint& to = t.customtable[static_cast<size_t>(i)];
                if (!(to.frequency > 0)) continue;
                picture_.line(X(from.frequency), Y(from.level), X(to.frequency), Y(to.level), s.setpointcolor,
                              TraceWidth);
            }
        }
    }

    void DrawDataTraces()
    {
        // Records are numbered from 1, so the capacity itself is the last index the loops may
        // reach.
        const int currentPoint = std::min<int>(in_.currentPoint, ResultCapacity);
        if (mode_ == testmode::Standard || mode_ == testmode::Custom) {
            const PreScanTable& preScan = in_.preScan;
            const int entries = std::min<int>(preScan.preScanCount, PreScanCapacity);
            // The pre-scan needs its toggle on, and either a pre-scan under way or a pre-scan mode
            // in the setup. While one is under way the results are left out.
            if ((preScan.preScanActive || in_.setup.prescanmode != 0) && in_.toggles.preScan)
                for (int n = 1; n <= entries; ++n) DrawSweepSegment(SweepTrace::PreScan, n);
            if (!preScan.preScanActive)
                for (int n = 1; n <= currentPoint; ++n) DrawSweepSegment(SweepTrace::Results, n);
        } else if (mode_ == testmode::Single) {
            for (int n = 1; n <= lastSample_; ++n) {
                if (samples_)
                    DrawSampleStep(n);
                else
                    DrawSingleFrequencySegment(n);
            }
        }
    }

    // A Single record counts once its level has been measured; the one still settling
    // at the end of the table does not.
    int LastRecordedSample() const
    {
        // Only records at the end are dropped. With currentPoint 5, no frequency in record 5 and
        // 10 MHz in record 4, the answer is 4; a gap further down stays counted. If no record has
        // a frequency the result is 0 and no sample is drawn.
        int last = std::min<int>(in_.currentPoint, ResultCapacity);
        while (last > 0 && !(in_.singleResults[last].frequencyMHz > 0)) --last;
        return last;
    }

    void DrawSweepSegment(SweepTrace kind, int n)
    {
        if (kind == SweepTrace::Results) {
            DrawResultSegment(n);
        } else {
            DrawPreScanSegment(n);
        }
    }

    void DrawResultSegment(int n)
    {
        const ResultRecord& record = in_.sweepResults[n];
        // The first record has nothing before it to join to, so it only places the cursor.
        if (n == 1) {
            if (record.frequencyMHz > 0) previousX_ = X(record.frequencyMHz);
            return;
        }
        // A record without a frequency takes the previous x, which makes the test below fail and
        // draws nothing.
        currentX_ = record.frequencyMHz > 0 ? X(record.frequencyMHz) : previousX_;
        // Only a step to the right draws. For points at x 100, 100 and 101, the second draws
        // nothing, and the third draws from 100 to 101 starting at the second point's level,
        // because the values come from the record just before.
        if (currentX_ > previousX_) {
            const ResultRecord& before = in_.sweepResults[n - 1];
            auto segment = [&](float fromVolts, float toVolts, uint32_t colour) {
                picture_.line(previousX_, Y(fromVolts), currentX_, Y(toVolts), colour, TraceWidth);
            };
            if (in_.toggles.stressLevel)
                segment(before.recordedLevelVolts, record.recordedLevelVolts, in_.settings.achievecolor);
            // Each chosen channel gets two lines, its maximum and its minimum. Four channels and
            // the stress level make the nine lines per result that the reservation allows for.
            for (size_t c = 0; c < ChannelCount; ++c) {
                if (!in_.toggles.channelTraces[c]) continue;
                const uint32_t colour = in_.channels[c].colour;
                segment(before.channelMax[c], record.channelMax[c], colour);
                segment(before.channelMin[c], record.channelMin[c], colour);
            }
        }
        // The cursor moves even when nothing was drawn, so after a step back to the left the next
        // line starts from there.
        previousX_ = currentX_;
    }

    void DrawPreScanSegment(int n)
    {
        const PreScanEntry& entry = in_.preScan[n];
        currentX_ = X(entry.frequencyMHz);
        const int y = DriveToY(entry.driveValue);
        // The first entry only sets the cursor. Later ones start from the remembered row; a drive
        // value of 1500, half of 3000, lies at row 154.
        if (n > 1 && currentX_ > previousX_)
            picture_.line(previousX_, previousY_, currentX_, y, in_.settings.pscancolor, TraceWidth);
        previousY_ = y;
        previousX_ = currentX_;
    }

    // One pixel a sample: the step from the level before, and the sample's EUT verdict.
    void DrawSingleFrequencySegment(int n)
    {
        // The line ends at the sample's own x and starts one pixel before it: sample 100 runs from
        // 131 to 132. Sample 1 has no line, only its strip at 32 to 33.
        const int x = n + SampleOffset - 1;
        if (n >= 2)
            picture_.line(x, Y(in_.singleResults[n - 1].recordedLevelVolts), x + 1,
                          Y(in_.singleResults[n].recordedLevelVolts), in_.settings.achievecolor);
        const uint32_t strip = VerdictColour(n);
        picture_.box(x, StripTop, x + 1, StripBottom, strip, strip);
    }

    // A sample as wide as the axis gives it: the rise from the level before, the level
    // across its step, and its EUT verdict in the strip under it.
    void DrawSampleStep(int n)
    {
        const int left = samples_->Left(n);
        const int right = samples_->Right(n);
        const int y = Y(in_.singleResults[n].recordedLevelVolts);
        const uint32_t achieved = in_.settings.achievecolor;
        // The vertical rise at the left edge joins this step to the one before, giving a
        // staircase; sample 1 has no earlier level to rise from.
        if (n >= 2)
            picture_.line(left, Y(in_.singleResults[n - 1].recordedLevelVolts), left, y, achieved,
                          TraceWidth);
        picture_.line(left, y, right, y, achieved, TraceWidth);
        const uint32_t strip = VerdictColour(n);
        picture_.box(left, SampleStripTop, right, SampleStripBottom, strip, strip);
    }

    uint32_t VerdictColour(int n) const
    {
        // A sample without a fault takes the colour that fills the frame around the plot, so only
        // faults stand out, in black.
        return in_.singleResults[n].eutFault != 0 ? colour::Black : in_.settings.bordercolor;
    }

    // Members are initialised in the order declared here. lastSample_ is worked out from in_ and
    // mode_, so both must stay above it.
    const GraphInputs& in_;
    const uint32_t range_;
    const uint8_t mode_;
    Picture& picture_;
    const int lastSample_;  // of a Single run
    // The Sweep range's axis: of the sweep's frequencies, or of a Single run's samples.
    std::optional<SweepAxis> sweep_;
    std::optional<SampleAxis> samples_;
    // The drawing cursor; a frequency of 0 lies on the left edge, so that is where it starts.
    int previousX_ = DataLeft;
    int currentX_ = DataLeft;
    // Used by the pre-scan trace alone; the results trace works its earlier rows out again from
    // the table.
    int previousY_ = DataBottom;
};

}  // namespace

// The painter lives for this call only, so the cursor starts at the left edge each time and the
// references it holds need not outlast the call.
void BuildGraphPicture(const GraphInputs& inputs, Picture& picture) { GraphPainter(inputs, picture).Build(); }

Picture BuildGraphPicture(const GraphInputs& inputs)
{
    Picture picture;
    BuildGraphPicture(inputs, picture);
    return picture;
}

}  // namespace tv82
