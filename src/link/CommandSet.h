// The command frames with computed content: frequency, level control, output
// control and the calibration request.
#pragma once

#include <cstdint>
#include <functional>

namespace tv82 {

class Link;
class Operator;
struct DivirozoduVtatus;
struct RunFlags;
struct SetupLimits;
struct TestSetup;

class CommandSet {
public:
    CommandSet(Link& link, const TestSetup& setup, const RunFlags& run, DivirozoduVtatus& status,
               const SetupLimits& limits, Operator& operatorBox);

    // During a run the instrument is never sent a frequency outside its range: asked
    // before every frequency while the run is active, true ends the run instead and
    // nothing is sent. The run's side sets it.
    std::function<bool(float frequencyMHz)> refuseDuringRun;

    void SetFrequency(float frequencyMHz);
    void SetLevelControl(uint16_t drive, uint16_t secondWord, uint16_t setpoint);
    void SetOutputControl(bool on);
    bool RequestCalibrationData();

    // The frames that leave the instrument safe, written whatever the state of the link
    // (Link::SendSafetyCommand). Output off is tried until the adapter takes it, three
    // times at most; each returns true when its frame was taken.
    bool SafeOutputOff();
    bool SafeZeroOutput();

private:
    Link& link_;
    const TestSetup& setup_;
    const RunFlags& run_;
    DivirozoduVtatus& status_;
    const SetupLimits& limits_;
    Operator& operatorBox_;
};

}  // namespace tv82
