#include "display/SweepAxes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "records/RunRecords.h"
#include "setup/FrequencyPlan.h"
#include "text/FixedPointText.h"

namespace tv82::graph {

namespace {

constexpr double DataWidth = DataRight - DataLeft;
constexpr double FallbackLowMHz = 0.1;
constexpr double FallbackHighMHz = 250.0;
// Narrower than the 1 kHz the setup's frequencies are typed in: widened by 5 % each way.
constexpr double NarrowestSpanMHz = 0.001;
constexpr double Widening = 0.05;
// Round values from 1 kHz steps up; a frequency computed from the span's own single
// precision ends still counts as lying on it.
constexpr int FinestStepExponent = -3;
constexpr int CoarsestStepExponent = 3;
constexpr double EdgeTolerance = 1e-6;

const std::vector<int> EveryDigit{1, 2, 3, 4, 5, 6, 7, 8, 9};
const std::vector<int> EvenDigits{1, 2, 4, 6, 8};
const std::vector<int> OneTwoFive{1, 2, 5};
const std::vector<int> DecadesOnly{1};

int RoundedInside(double x)
{
    if (std::isnan(x)) return DataLeft;
    return static_cast<int>(
        std::clamp(std::nearbyint(x), static_cast<double>(DataLeft), static_cast<double>(DataRight)));
}

}  // namespace

std::optional<FrequencySpan> SweepSpan(const TestSetup& setup)
{
    if (setup.testmode == testmode::Standard) return FrequencySpan{setup.startfreq, setup.endfreq};
    if (setup.testmode != testmode::Custom) return std::nullopt;
    std::optional<FrequencySpan> span;
    for (int i = 1; i <= CustomEntries; ++i) {
        const float f = setup.customtable[static_cast<size_t>(i)].frequency;
        if (!(f > 0)) continue;
        if (!span) span = FrequencySpan{f, f};
        span->startMHz = std::min(span->startMHz, f);
        span->finishMHz = std::max(span->finishMHz, f);
    }
    return span;
}

SweepAxis::SweepAxis(std::optional<FrequencySpan> span)
{
    if (span && std::isfinite(span->startMHz) && std::isfinite(span->finishMHz) && span->startMHz > 0 &&
        span->finishMHz > 0) {
        lowMHz_ = std::min(span->startMHz, span->finishMHz);
        highMHz_ = std::max(span->startMHz, span->finishMHz);
        if (highMHz_ - lowMHz_ < NarrowestSpanMHz) {
            lowMHz_ *= 1.0 - Widening;
            highMHz_ *= 1.0 + Widening;
        }
    } else {
        lowMHz_ = FallbackLowMHz;
        highMHz_ = FallbackHighMHz;
    }
    PlaceTicks();
}

double SweepAxis::Position(double frequencyMHz) const
{
    return DataLeft + DataWidth * (std::log10(frequencyMHz) - std::log10(lowMHz_)) /
                          (std::log10(highMHz_) - std::log10(lowMHz_));
}

int SweepAxis::X(float frequencyMHz) const
{
    if (!(frequencyMHz > 0)) return DataLeft;
    return RoundedInside(Position(frequencyMHz));
}

double SweepAxis::SmallestGap(const Ticks& ticks) const
{
    double gap = std::numeric_limits<double>::infinity();
    for (size_t i = 1; i < ticks.size(); ++i)
        gap = std::min(gap, Position(ticks[i].frequencyMHz) - Position(ticks[i - 1].frequencyMHz));
    return gap;
}

// Every multiple of the step inside the span; none when there would be more than `most`.
SweepAxis::Ticks SweepAxis::LinearTicks(double stepMHz, int decimals, int most) const
{
    const double first = std::ceil(lowMHz_ * (1 - EdgeTolerance) / stepMHz);
    const double last = std::floor(highMHz_ * (1 + EdgeTolerance) / stepMHz);
    if (last - first + 1 > most) return {};
    Ticks ticks;
    for (double i = first; i <= last; ++i) ticks.push_back({i * stepMHz, decimals});
    return ticks;
}

// The mantissas times every power of ten that fall inside the span.
SweepAxis::Ticks SweepAxis::DecadeTicks(const std::vector<int>& mantissas, int most) const
{
    Ticks ticks;
    const int lowest = static_cast<int>(std::floor(std::log10(lowMHz_)));
    const int highest = static_cast<int>(std::ceil(std::log10(highMHz_)));
    for (int exponent = lowest; exponent <= highest; ++exponent) {
        for (int mantissa : mantissas) {
            const double f = mantissa * std::pow(10.0, exponent);
            if (f < lowMHz_ * (1 - EdgeTolerance) || f > highMHz_ * (1 + EdgeTolerance)) continue;
            if (static_cast<int>(ticks.size()) == most) return {};
            ticks.push_back({f, std::max(0, -exponent)});
        }
    }
    return ticks;
}

// The labelled ticks are the densest round values whose labels keep their distance:
// steps of 1, 2 or 5 times a power of ten on a narrow span, or 1-2-5 in every decade
// on a wide one (or 1-2-4-6-8, as the fixed ranges do). The grid adds the next finer round values where they
// are not crowded.
void SweepAxis::PlaceTicks()
{
    const int mostLabels = static_cast<int>(DataWidth) / MinLabelSpacing + 1;
    const int mostGridLines = static_cast<int>(DataWidth) / MinGridSpacing + 1;

    Ticks best;
    Ticks grid;
    auto consider = [&](const Ticks& ticks, const Ticks& finer) {
        if (ticks.size() < 2 || ticks.size() <= best.size() || SmallestGap(ticks) < MinLabelSpacing) return;
        best = ticks;
        grid = finer.size() > ticks.size() && SmallestGap(finer) >= MinGridSpacing ? finer : ticks;
    };
    for (int exponent = FinestStepExponent; exponent <= CoarsestStepExponent; ++exponent) {
        const double unit = std::pow(10.0, exponent);
        const int decimals = std::max(0, -exponent);
        // 1 is refined by halves, 2 and 5 by the unit itself.
        consider(LinearTicks(unit, decimals, mostLabels), LinearTicks(unit / 2, decimals + 1, mostGridLines));
        consider(LinearTicks(2 * unit, decimals, mostLabels), LinearTicks(unit, decimals, mostGridLines));
        consider(LinearTicks(5 * unit, decimals, mostLabels), LinearTicks(unit, decimals, mostGridLines));
    }
    for (const std::vector<int>* mantissas : {&EveryDigit, &EvenDigits, &OneTwoFive, &DecadesOnly})
        consider(DecadeTicks(*mantissas, mostLabels), DecadeTicks(EveryDigit, mostGridLines));

    for (const Tick& tick : best) {
        const int x = X(static_cast<float>(tick.frequencyMHz));
        tickX_.push_back(x);
        labels_.push_back(
            {FixedPointText(tick.frequencyMHz, 0, tick.decimals), x, FrequencyLabelTop, TextAnchor::Centre});
    }
    // The plot's outline already stands on the edges.
    for (const Tick& line : grid) {
        const int x = X(static_cast<float>(line.frequencyMHz));
        if (x > DataLeft && x < DataRight) gridX_.push_back(x);
    }
}

SampleAxis::SampleAxis(int count) : count_(std::max(count, 1)) {}

int SampleAxis::Edge(double samples) const
{
    return RoundedInside(DataLeft + DataWidth * samples / count_);
}

int SampleAxis::Left(int sample) const
{
    return Edge(sample - 1);
}

int SampleAxis::Right(int sample) const
{
    return Edge(sample);
}

int SampleAxis::Middle(int sample) const
{
    return Edge(sample - 0.5);
}

// Every sample, or every 2nd, 5th, 10th, ... as far apart as a label needs.
int SampleAxis::Step() const
{
    const double width = DataWidth / count_;
    for (int unit = 1;; unit *= 10) {
        for (int multiple : {1, 2, 5}) {
            const int step = multiple * unit;
            if (step * width >= MinLabelSpacing || step >= count_) return step;
        }
    }
}

std::vector<int> SampleAxis::TickX() const
{
    std::vector<int> xs;
    const int step = Step();
    for (int sample = step; sample <= count_; sample += step) xs.push_back(Middle(sample));
    return xs;
}

std::vector<AxisLabel> SampleAxis::Labels() const
{
    std::vector<AxisLabel> labels;
    const int step = Step();
    for (int sample = step; sample <= count_; sample += step)
        labels.push_back({std::to_string(sample), Middle(sample), SampleLabelTop, TextAnchor::Centre});
    return labels;
}

int SampleCount(const TestSetup& setup, int recorded)
{
    int planned = 0;
    if (setup.autoincrease)
        planned = static_cast<int>(
            AutoIncreaseLevels(setup.startlevel, setup.steplevel, setup.endlevel, ResultCapacity).size());
    return std::max({planned, recorded, 1});
}

}  // namespace tv82::graph
