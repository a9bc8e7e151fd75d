// The command frames with computed content: frequency, level control, output
// control and the calibration request.
#pragma once

#include <cstdint>

namespace tv82 {

class Core;

class CommandSet {
public:
    explicit CommandSet(Core& core);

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
    Core& core_;
};

}  // namespace tv82
