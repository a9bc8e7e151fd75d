// The pre-scan: at every frequency of the sweep the instrument levels closed loop on
// its internal RF input to the set point the calibration gives for the set level, and
// the drive value it needed is stored in the PreScanTable for the conventional test.
#pragma once

#include <cstdint>

#include "run/RunController.h"

namespace tv82 {

class Core;

class PreScanRun final : public RunPass {
public:
    explicit PreScanRun(Core& core);

    // The whole pre-scan, from "PRE-SCAN" to its end.
    void Run();
    // What a pre-scan leaves behind however it ended: the conventional TEST and the
    // graph's "Stress Level" box enabled.
    void AtExit();

    void CheckBeforePass() override;
    void HandleState(RunState state) override;
    int PlannedPoints() const override;
    PointProgress Progress() const override;
    bool StepControlsFollowState() const override { return false; }

private:
    void Starting();
    void NextPoint();
    void Settling();
    void ReadDrive();
    void Ending();
    // Validates the setup of the mode, moves to the point's frequency and computes
    // its set point; false when the setup is not valid.
    bool PreparePoint(bool step);
    // Frequency and set point to the instrument, or the end when the setup is invalid.
    void SendPoint(RunState from, bool valid);

    Core& core_;
    RunController& runs_;
    int readAttempts_ = 0;
    // The level the point being levelled is set to (V); its entry keeps it.
    float pointLevelVolts_ = 0;
};

}  // namespace tv82
