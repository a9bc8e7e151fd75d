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

private:
    Core& core_;
};

}  // namespace tv82
