// The enhanced test: every point is levelled closed loop on the feedback of the
// enhanced CDN, its set level turned into a feedback set point through the CDN's
// transducer characteristic, and the stress the instrument measured through the same
// characteristic is recorded. Standard and Custom sweeps record into SweepResults;
// Single Frequency runs record into SingleResults, one record per point in time order
// (its level, and the EUT verdict and channel extremes of its dwell), and either step
// the level automatically or dwell until the operator steps the frequency or the level
// (or presses STOP).
#pragma once

#include <cstdint>

#include "run/RunController.h"

namespace tv82 {

class Core;

class EnhancedTest final : public RunPass {
public:
    explicit EnhancedTest(Core& core);

    // The whole test, from the enhanced "TEST" button to its end.
    void Run();

    void CheckBeforePass() override;
    void HandleState(RunState state) override;
    int PlannedPoints() const override;
    PointProgress Progress() const override;
    // Automatic level steps keep the step controls off for the whole run.
    bool StepControlsAllowed() const override;

    // Computes the point's set level and feedback set point and sends the set point,
    // then (when asked) the frequency. A Single staircase past its end level ends the run.
    void SetUpEnhancedPoint(bool sendFrequency);

private:
    void Starting();
    void NextPoint();
    void Settling();
    void Measure();
    void StartDwell();
    void Dwelling();
    // Validates the current mode's setup; false when it is not valid.
    bool ValidateMode();
    // The next frequency of a sweep; false when the sweep has already reached its end.
    bool StepSweep();
    // When a frame of the point was not taken: the point sent again from Settling; true
    // then, and nothing is measured or recorded over it.
    bool SentAgainAfterFailedFrames(RunState from);
    ResultRecord& Record();

    Core& core_;
    RunController& runs_;
    uint16_t levelSteps_ = 1;  // automatic level steps taken so far, counted from 1
    bool pointDwelt_ = false;  // the current point was measured and its dwell began
    float pointLevelVolts_ = 0;  // the set level of the point being levelled
};

}  // namespace tv82
