// Turns reply frames into program state, drives the status lamps, and holds the
// request-and-poll operations for status and measurements.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "link/ReplyFrames.h"
#include "link/ReplySink.h"
#include "records/InstrumentStatus.h"

namespace tv82 {

class Core;

// 10 raised to x, as a 32-bit float.
float PowerOfTen(float x);

class ReplyDecoder : public ReplySink {
public:
    explicit ReplyDecoder(Core& core);

    void DispatchReply(const uint8_t* frame) override;  // the 173-byte dispatch buffer
    void ApplyStatusByte(uint8_t status);
    void UpdateStatusLamps();
    void PollStatus();
    bool RequestAnalogueValues();
    void statustimerTimer();

private:
    void showVersion(const std::string& version);
    void applyMeasurement(const MeasurementReplyData& measurement);
    void applyDriveReadback(const DriveReadbackData& readback);
    void setPointUnreachable(uint8_t status);
    void applyCalibration(const CalibrationReplyData& calibration);
    void showEngineeringValues();

    Core& core_;
};

}  // namespace tv82
