/*
 * Estimates a run's remaining time from the average duration of its finished points, and words it
 * for display. Start sets the origin, Update moves the mark at each new count, and
 * RemainingSeconds works from both.
 */
#include "run/RunPace.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "text/SetupText.h"

namespace tv82 {

namespace {
constexpr double NanosecondsPerSecond = 1e9;
}

void RunPace::Start(int64_t nowNs)
{
    startNs_ = nowNs;
    lastDoneNs_ = nowNs;
    done_ = 0;
}

void RunPace::Update(int done, int64_t nowNs)
{
    // An unchanged count must not move lastDoneNs_, from which the time spent on the point in
    // progress is measured.
    if (done == done_) return;
    done_ = done;
    lastDoneNs_ = nowNs;
}

std::optional<int32_t> RunPace::RemainingSeconds(int expected, int64_t nowNs) const
{
    if (done_ <= 0 || expected <= 0) return std::nullopt;
    const int toCome = std::max(expected - done_, 0);
    if (toCome == 0) return 0;
    // With 3 of 5 points done in 30 s, the pace is 10 s: 4 s into the next point leaves 16 s, and
    // 15 s into it still leaves 10 s.
    const double perPointNs = static_cast<double>(lastDoneNs_ - startNs_) / done_;
    const double inProgressNs = static_cast<double>(nowNs - lastDoneNs_);
    // A point that overruns the pace leaves at least the points after it, at that pace.
    const double remainingNs = std::max(perPointNs * toCome - inProgressNs, perPointNs * (toCome - 1));
    const double seconds = std::ceil(std::max(remainingNs, 0.0) / NanosecondsPerSecond);
    return static_cast<int32_t>(std::min(seconds, static_cast<double>(std::numeric_limits<int32_t>::max())));
}

std::string RunProgressText(int point, int expected, std::optional<int32_t> remainingSeconds)
{
    if (expected <= 0) return "Point " + std::to_string(point);
    const std::string left = remainingSeconds ? FormatDuration(*remainingSeconds) : "--:--";
    // A run that passes its plan raises the total with it: point 11 of a planned 10 reads "Point
    // 11 of 11".
    return "Point " + std::to_string(point) + " of " + std::to_string(std::max(expected, point)) +
           "   Time Left " + left;
}

}  // namespace tv82
