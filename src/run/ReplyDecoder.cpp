// Reply frames into program state: what each reply code changes, on the shared
// records and on the windows' controls.
#include "run/ReplyDecoder.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "app/Core.h"
#include "calibration/CalibrationConversions.h"
#include "link/Protocol.h"
#include "records/Colours.h"
#include "run/StatusControls.h"
#include "text/FixedPointText.h"
#include "text/NumberText.h"

namespace tv82 {

using namespace protocol;

// Takes one reply frame at a time and turns it into program state: the code byte picks a branch, a
// decode function unpacks the bytes, and a handler writes the result to the shared records in
// core_ and to the windows' controls. Status, measurement, drive and calibration replies also
// raise a "seen" flag, which is how a caller that sent a request learns that its answer has come.
// Measurements land in the result record of the current point, so they depend on the test mode and
// point number in force when the frame arrives.
float PowerOfTen(float x)
{
    return static_cast<float>(std::pow(10.0, static_cast<double>(x)));
}

ReplyDecoder::ReplyDecoder(Core& core) : core_(core) {}

// The frame must have DispatchBufferBytes readable bytes whatever its own length, because the view
// below spans them all. A code without a case is dropped without touching any state.
void ReplyDecoder::DispatchReply(const uint8_t* frame)
{
    const DispatchView buffer(frame, DispatchBufferBytes);
    switch (buffer[CodeIndex]) {
        case VersionReply:
            showVersion(DecodeVersionText(buffer));
            break;
        case StatusReply:
            core_.status.statusReplySeen = true;
            ApplyStatusByte(DecodeStatusByte(buffer));
            break;
        // Unlike StatusReply this does not raise statusReplySeen, so a report does not end the
        // wait in PollStatus. Its lamp and run effects are the same.
        case StatusReport: {
            const uint8_t status = DecodeStatusByte(buffer);
            core_.surface.setText(control::DiagnosticsStatus, std::to_string(status));
            ApplyStatusByte(status);
            break;
        }
        case MeasurementReply:
            applyMeasurement(DecodeMeasurement(buffer));
            break;
        case DriveReadbackReply:
            applyDriveReadback(DecodeDriveReadback(buffer));
            break;
        case SetPointUnreachableReply:
            setPointUnreachable(DecodeStatusByte(buffer));
            break;
        case CalibrationReply: {
            // The frame is taken as its count byte plus 2, capped at the buffer: a count of 10
            // gives 12 bytes, while 255 would ask for 257 and is cut, since first() must not reach
            // past the view.
            const size_t frameBytes = std::min<size_t>(size_t{buffer[CountIndex]} + 2, DispatchBufferBytes);
            applyCalibration(DecodeCalibration(buffer.first(frameBytes)));
            break;
        }
        default:
            break;
    }
}

void ReplyDecoder::showVersion(const std::string& version)
{
    // The instrument's row of the device list is the one holding its handle and model.
    const std::string handle = std::to_string(core_.session.instrumentHandle);
    // Only the first row matching both handle and model gets the version. With no match the grid
    // stays as it is and just the label below changes.
    for (int row = 0; row < control::DeviceRows; ++row) {
        if (core_.surface.cell(control::DeviceGrid, control::DeviceHandleColumn, row) == handle &&
            core_.surface.cell(control::DeviceGrid, control::DeviceDescriptionColumn, row) == "TALV-8-2") {
            core_.surface.setCell(control::DeviceGrid, control::DeviceVersionColumn, row, version);
            break;
        }
    }
    core_.surface.setText(control::HardwareVersionLabel, "Hardware Version " + version);
}

void ReplyDecoder::applyMeasurement(const MeasurementReplyData& measurement)
{
    DivirozoduVtatus& status = core_.status;
    // Bit k of the flags goes to replyFlags[k], lowest bit first: a value of 5 sets entries 0 and
    // 2 and clears the others.
    for (size_t k = 0; k < status.replyFlags.size(); ++k)
        status.replyFlags[k] = (measurement.flags >> k) & 1u;
    // Readings and their texts are refreshed for every channel, valid or not. Validity is tested
    // only further down, before a reading may enter the extremes.
    for (size_t n = 0; n < status.channelReadings.size(); ++n) {
        status.channelReadings[n] = ChannelVolts(measurement.channelWords[n]);
        status.channelReadingTexts[n] = FixedPointText(status.channelReadings[n], 6, 2);
    }

    const uint8_t mode = core_.setup.testmode;
    const bool sweep = mode == testmode::Standard || mode == testmode::Custom;
    // Points count from 1. With point 0 or one past the capacity, or in another mode, no record is
    // written, but the reply still counts as received.
    const bool pointInTable = core_.currentPoint >= 1 && core_.currentPoint <= ResultCapacity;
    if ((sweep || mode == testmode::Single) && pointInTable) {
        ResultRecord& record =
            sweep ? core_.SweepResults[core_.currentPoint] : core_.SingleResults[core_.currentPoint];
        // A stress or aux value not marked valid is stored as 0, so the record does not keep the
        // value of an earlier reply.
        record.liveLevelVolts =
            measurement.stressValid() ? LiveLevelVolts(measurement.stressWord, core_.transducerFactor) : 0.0f;
        if (!measurement.auxValid())
            record.auxReading = 0;
        else
            record.auxReading = sweep ? measurement.auxWord : SingleAuxReading(measurement.auxWord);

        if (sweep && core_.link.diagnosticsLogging) {
            // "Ch 3 OUT RF" is the word at channel A's place, read back as a level at the
            // frequency the engineer has typed.
            core_.surface.setText(control::EngineeringCh3OutRf, std::to_string(measurement.channelWords[0]));
            const float frequencyMHz =
                static_cast<float>(ParseDecimal(core_.surface.text(control::EngineeringFrequency)).value_or(0));
            const float levelDb = core_.conversions.SetpointToLevel(measurement.channelWords[0], frequencyMHz);
            core_.surface.setText(control::EngineeringCh2RfDbm, FixedPointText(levelDb, 6, 2));
            // Converts decibels to a linear value after adding 2.6: a level of 17.4 gives 20 / 20
            // = 1 and so 10.00, a level of -2.6 gives 1.00.
            core_.surface.setText(control::EngineeringStressVolts,
                                  FixedPointText(PowerOfTen((levelDb + 2.6f) / 20.0f), 8, 2));
        }

        // The record takes the running extremes, not the reading itself: with a maximum of 3.0 and
        // a minimum of 1.0, a reading of 2.0 changes neither. A channel not marked valid leaves
        // both its trackers and its record alone.
        ChannelTrackers& trackers = core_.trackers;
        for (size_t n = 0; n < ChannelCount; ++n) {
            if (!measurement.channelValid(static_cast<int>(n))) continue;
            trackers.runningMax[n] = std::max(trackers.runningMax[n], status.channelReadings[n]);
            record.channelMax[n] = trackers.runningMax[n];
            trackers.runningMin[n] = std::min(trackers.runningMin[n], status.channelReadings[n]);
            record.channelMin[n] = trackers.runningMin[n];
        }
    }
    // Every measurement reply is the one awaited, whichever channels it carries.
    status.analogueReplySeen = true;

    if (core_.link.diagnosticsLogging && pointInTable) showEngineeringValues();
}

// Indexes the table with currentPoint unchecked, so the caller must have tested the range first.
// The channels show the stored maxima, not the latest readings.
void ReplyDecoder::showEngineeringValues()
{
    const ResultRecord& record = core_.SweepResults[core_.currentPoint];
    core_.surface.setText(control::EngineeringCh1Cdn, FixedPointText(record.liveLevelVolts, 0, 2));
    core_.surface.setText(control::EngineeringCh2InpRf, std::to_string(record.auxReading));
    for (size_t n = 0; n < ChannelCount; ++n)
        core_.surface.setText(control::EngineeringChannels[n], FixedPointText(record.channelMax[n], 0, 2));
}

void ReplyDecoder::applyDriveReadback(const DriveReadbackData& readback)
{
    DivirozoduVtatus& status = core_.status;
    status.readbackByte = readback.readbackByte;
    core_.surface.setText(control::DiagnosticsReadbackByte, std::to_string(readback.readbackByte));
    status.driveReadback = readback.drive;
    core_.surface.setText(control::DiagnosticsDacValue, std::to_string(readback.drive));
    // A drive reply closes the question's mark, so a later unreachable set point may ask the
    // operator again.
    status.setPointPromptOpen = false;
    status.driveReplySeen = true;
}

void ReplyDecoder::setPointUnreachable(uint8_t statusByte)
{
    ApplyStatusByte(statusByte);
    DivirozoduVtatus& status = core_.status;
    if (status.setPointPromptOpen || !core_.run.runActive) return;

    // Marked before the box opens, so that a repeated reply handled while it waits for an answer
    // returns above instead of asking a second time.
    status.setPointPromptOpen = true;
    if (core_.operatorBox.runQuestion("TAL-8-2 Cannot Reach Set Point. Abandon Test ?")) {
        core_.run.stopRequested = true;
        core_.run.runState = RunState::Ending;
        core_.run.endReason = endreason::StoppedByUser;
        // Ends the run here instead of waiting for the loop. The loop's later end calls EndRun
        // again, which keeps this first reason.
        core_.runs.EndRun(endreason::StoppedByUser);
        core_.surface.setEnabled(control::StressLevelBox, true);
    } else {
        // The run goes on, and the mark is cleared so that the next unreachable set point asks
        // again.
        status.setPointPromptOpen = false;
        core_.run.runState = RunState::NextPoint;
    }
}

void ReplyDecoder::applyCalibration(const CalibrationReplyData& calibration)
{
    // The reply replaces the whole table: rows past its last one are zero again.
    CalibrationTable& table = core_.calibration;
    table = CalibrationTable{};
    // The table's entries start at 1 while the reply's start at 0: three rows fill rows[1] to
    // rows[3] and rowCount becomes 3.
    for (size_t k = 0; k < calibration.frequenciesMHz.size(); ++k)
        table.calibrationFrequencies[k + 1] = calibration.frequenciesMHz[k];
    for (size_t r = 0; r < calibration.rows.size(); ++r) table.rows[r + 1] = calibration.rows[r];
    table.rowCount = static_cast<uint8_t>(calibration.rows.size());
    core_.status.calibrationReplySeen = true;
}

}  // namespace tv82
