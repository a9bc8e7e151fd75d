// The horizontal axes of the graph's "Sweep" range: a logarithmic frequency axis
// spanning the setup's own start to finish, and for a Single Frequency run an axis of
// its samples (level steps) side by side. Both put their grid, ticks and labels at
// round values no closer than a label needs.
#pragma once

#include <optional>
#include <vector>

#include "display/GraphGeometry.h"
#include "records/TestSetup.h"

namespace tv82::graph {

// Labelled ticks stand at least this far apart, grid lines at least MinGridSpacing.
inline constexpr int MinLabelSpacing = 50;
inline constexpr int MinGridSpacing = 8;

struct FrequencySpan {
    float startMHz;
    float finishMHz;
};

// The frequencies a sweep of the setup covers: a Standard sweep's start and finish, a
// Custom table's lowest and highest frequency; none for a table without one.
std::optional<FrequencySpan> SweepSpan(const TestSetup& setup);

class SweepAxis {
public:
    // Finish below start is taken the other way round; a span narrower than the
    // setup's 1 kHz steps is widened by 5 % each way, so a one-frequency sweep sits in
    // the middle; without a usable span (none, not positive, not finite) the axis
    // spans 0.1 to 250 MHz.
    explicit SweepAxis(std::optional<FrequencySpan> span);

    double lowMHz() const { return lowMHz_; }
    double highMHz() const { return highMHz_; }
    // Rounded half to even and held inside the data area; a frequency that is not
    // positive lies on the left edge.
    int X(float frequencyMHz) const;

    const std::vector<int>& gridX() const { return gridX_; }
    const std::vector<int>& tickX() const { return tickX_; }
    const std::vector<AxisLabel>& labels() const { return labels_; }

private:
    struct Tick {
        double frequencyMHz;
        int decimals;  // of its label
    };
    using Ticks = std::vector<Tick>;

    double Position(double frequencyMHz) const;
    double SmallestGap(const Ticks& ticks) const;
    Ticks LinearTicks(double stepMHz, int decimals, int most) const;
    Ticks DecadeTicks(const std::vector<int>& mantissas, int most) const;
    void PlaceTicks();

    double lowMHz_ = 0.1;
    double highMHz_ = 250.0;
    std::vector<int> gridX_;
    std::vector<int> tickX_;
    std::vector<AxisLabel> labels_;
};

// Samples side by side from the left edge to the right, sample n (1..count) from
// Left(n) to Right(n); numbered under the middle of its step.
class SampleAxis {
public:
    explicit SampleAxis(int count);  // at least 1

    int count() const { return count_; }
    int Left(int sample) const;
    int Right(int sample) const;
    int Middle(int sample) const;

    std::vector<int> TickX() const;
    std::vector<AxisLabel> Labels() const;

private:
    int Edge(double samples) const;
    int Step() const;

    int count_;
};

// Rows of a Single run's sample view under the plot: the EUT status strip right under
// the ticks, the sample numbers, and the axis caption.
inline constexpr int SampleStripTop = 312;
inline constexpr int SampleStripBottom = 316;
inline constexpr int SampleLabelTop = 316;
inline constexpr int SampleCaptionY = 329;
inline constexpr const char* SampleCaption = "Level step";

// The samples a Single run's view makes room for: a staircase's levels from the start
// (the axis then stands still while it climbs), else those recorded; at least one.
int SampleCount(const TestSetup& setup, int recorded);

}  // namespace tv82::graph
