// How long the rest of a run will take, measured from the run's own pace: the time its
// points have actually taken so far, not the allowance of the setup's time estimate.
// The window's progress read-out and the headless runner's bar both count down by it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tv82 {

class RunPace {
public:
    // The run, and with it its first point, begins.
    void Start(int64_t nowNs);
    // `done` points are complete by `nowNs`; a new count marks when the last one ended.
    void Update(int done, int64_t nowNs);

    int done() const { return done_; }
    // Whole seconds, rounded up, until `expected` points are done: each point not yet
    // begun at the average a done point has taken, and of the point in progress what
    // that average leaves after the time it has had. None before the first point is
    // done, or when the run expects no count of points.
    std::optional<int32_t> RemainingSeconds(int expected, int64_t nowNs) const;

private:
    int64_t startNs_ = 0;
    int64_t lastDoneNs_ = 0;
    int done_ = 0;
};

// The window's read-out of a run in progress: "Point 3 of 10   Time Left 00:45", with
// "--:--" while there is no pace yet; "Point 3" alone for a run of no planned length.
std::string RunProgressText(int point, int expected, std::optional<int32_t> remainingSeconds);

}  // namespace tv82
