// The conventional test: replays the pre-scan's drive values open loop, one point
// per pre-scan entry, recording each point's set level in SweepResults and dwelling
// with modulation, EUT prompt and the EUT check.
#pragma once

#include "run/RunController.h"

namespace tv82 {

class Core;

class ConventionalTest final : public RunPass {
public:
    explicit ConventionalTest(Core& core);

    // The whole test, from the conventional "TEST" button to its end.
    void Run();

    void CheckBeforePass() override;
    void HandleState(RunState state) override;
    int PlannedPoints() const override;
    PointProgress Progress() const override;

private:
    void Starting();
    void NextPoint();
    void Settling();
    void StartDwell();
    void Dwelling();
    // Frequency and fixed drive of pre-scan entry n.
    void SetUpPoint(int n);

    Core& core_;
    RunController& runs_;
};

}  // namespace tv82
