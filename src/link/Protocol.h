// The instrument protocol's numbers, named once: frame bytes and sizes, the I2C
// slave address, command and reply codes, the fixed command frames, status and
// measurement bits, and the pacing and retry counts of the request-and-poll link.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tv82::protocol {

// Frame layout: 01, count, code, payload..., 04; count = frame length - 2.
inline constexpr uint8_t FrameStart = 0x01;
inline constexpr uint8_t FrameEnd = 0x04;
inline constexpr size_t CountIndex = 1;
inline constexpr size_t CodeIndex = 2;
inline constexpr size_t ShortestFrameBytes = 5;
inline constexpr uint8_t SmallestCount = 3;

// Transfers: one write of at most 64 bytes, reads of exactly one 64-byte block.
inline constexpr uint8_t SlaveAddress = 0x9A;
inline constexpr size_t WriteAreaBytes = 64;
inline constexpr uint8_t WriteAreaFill = 0x01;
inline constexpr size_t ReadBlockBytes = 64;
inline constexpr size_t HexLineBytes = 32;  // one diagnostics line per half block

// Receiving: the ring, the accumulator's first look, and the dispatch buffer that
// bounds the longest frame the program accepts.
inline constexpr size_t ReceiveBufferBytes = 10001;
inline constexpr size_t AccumulatorLookBytes = 6;
inline constexpr size_t DispatchBufferBytes = 173;
inline constexpr uint8_t LargestCount = DispatchBufferBytes - 2;  // 171

// Command codes.
inline constexpr uint8_t VersionRequestCode = 0x20;
inline constexpr uint8_t StatusRequestCode = 0x22;
inline constexpr uint8_t MeasurementRequestCode = 0x25;
inline constexpr uint8_t DriveReadbackRequestCode = 0x26;
inline constexpr uint8_t LinkOpenCode = 0x31;
inline constexpr uint8_t StartupCode = 0x3E;
inline constexpr uint8_t FrequencyWordCode = 0x46;
inline constexpr uint8_t FrequencyBandCode = 0x47;
inline constexpr uint8_t FrequencyApplyCode = 0x48;
inline constexpr uint8_t LevelControlCode = 0x49;
inline constexpr uint8_t ModulationCode = 0x4A;
inline constexpr uint8_t OutputControlCode = 0x4B;
inline constexpr uint8_t LinkCloseCode = 0x4C;
inline constexpr uint8_t CalibrationRequestCode = 0x4D;

// Reply codes.
inline constexpr uint8_t VersionReply = 0xC0;
inline constexpr uint8_t StatusReply = 0xC3;
inline constexpr uint8_t StatusReport = 0xC4;
inline constexpr uint8_t MeasurementReply = 0xC5;
inline constexpr uint8_t DriveReadbackReply = 0xC6;
inline constexpr uint8_t SetPointUnreachableReply = 0xD0;
inline constexpr uint8_t CalibrationReply = 0xD1;

// The fixed command frames, as the program writes them.
inline constexpr const char* VersionRequest = "01,03,20,00,04";
inline constexpr const char* StatusRequest = "01,03,22,00,04";
inline constexpr const char* MeasurementGetData = "01,03,25,00,04";
inline constexpr const char* MeasurementStartAcquisition = "01,03,25,01,04";
inline constexpr const char* DriveReadbackRequest = "01,03,26,00,04";
inline constexpr const char* LinkOpenFrame = "01,03,31,00,04";
inline constexpr const char* StartupFrame = "01,03,3E,A5,04";
inline constexpr const char* FrequencyApply = "01,03,48,01,04";
inline constexpr const char* LinkCloseFrame = "01,03,4C,00,04";
inline constexpr const char* OutputOn = "01,03,4B,80,04";
inline constexpr const char* OutputOnPromptOn = "01,03,4B,81,04";
inline constexpr const char* OutputOff = "01,03,4B,00,04";
inline constexpr uint8_t OutputControlOff = 0x00;  // the output-control payload that switches off
inline constexpr const char* InputCalibrationRequest = "01,03,4D,01,04";
inline constexpr const char* OutputCalibrationRequest = "01,03,4D,00,04";

// Level-control byte: bit 7 for the conventional (internal RF) input, bit 0 for a
// fixed drive rather than a set point.
inline constexpr uint8_t LevelConventionalBit = 0x80;
inline constexpr uint8_t LevelFixedDriveBit = 0x01;

// Frequency command (MHz). Band 0 counts down from 1000 MHz; the word is the
// frequency times 2^26 / 50 (band 1: 2^27 / 50).
inline constexpr float AcceptedLowestMHz = 0.0f;
inline constexpr float AcceptedHighestMHz = 1000.0f;
inline constexpr float TooHighMHz = 500.0f;
inline constexpr float Band0HighestMHz = 250.0f;
inline constexpr float Band1HighestMHz = 500.0f;
inline constexpr double Band0TopMHz = 1000.0;
inline constexpr double WordTwoPow26 = 67108864.0;
inline constexpr double WordDivisorMHz = 50.0;

// Status byte bits.
inline constexpr uint8_t StatusAmplifierFault = 0x01;
inline constexpr uint8_t StatusLevelling = 0x10;

// Measurement flag byte: bit 0 stress level, bit 1 auxiliary, bits 4..7 channels A..D.
inline constexpr uint8_t MeasurementStressValid = 0x01;
inline constexpr uint8_t MeasurementAuxValid = 0x02;
inline constexpr int MeasurementChannelBitBase = 4;

// Reply layouts (indices into the frame).
inline constexpr size_t VersionMajorIndex = 6;
inline constexpr size_t VersionMinorIndex = 7;
inline constexpr size_t StatusReplyByteIndex = 6;
inline constexpr size_t StatusReportByteIndex = 3;
inline constexpr size_t MeasurementFlagsIndex = 3;
inline constexpr size_t MeasurementStressIndex = 4;
inline constexpr size_t MeasurementAuxIndex = 6;
inline constexpr size_t MeasurementChannelIndex = 8;  // A at 8, B at 10, C at 12, D at 14
inline constexpr size_t ReadbackByteIndex = 5;
inline constexpr size_t DriveWordIndex = 6;
inline constexpr size_t CalibrationFrequencyIndex = 4;
inline constexpr size_t CalibrationFirstRowIndex = 24;
inline constexpr size_t CalibrationRowBytes = 12;
inline constexpr size_t CalibrationEndMarkBytes = 3;

// Measurement scaling: channel volts = word x 10 / 1024; stress volts =
// word x 25.088 / (1024 x transducer factor); single-mode auxiliary = word x 2.5 / 1024.
inline constexpr double ChannelFullScaleVolts = 10.0;
inline constexpr double StressFullScaleVolts = 25.088;
inline constexpr double AuxFullScale = 2.5;
inline constexpr double MeasurementCounts = 1024.0;

// Pacing, in clock changes (one change = 15.625 ms), and retry counts.
inline constexpr int64_t ClockChangeNs = 15'625'000;
inline constexpr uint8_t AfterWriteClockChanges = 2;
inline constexpr uint8_t BetweenFrequencyFramesClockChanges = 2;
inline constexpr uint8_t AfterLevelControlClockChanges = 5;
inline constexpr uint8_t CalibrationReadClockChanges = 5;
inline constexpr int CalibrationReads = 4;
inline constexpr uint8_t StatusFirstReadClockChanges = 5;
inline constexpr uint8_t StatusRetryClockChanges = 3;
inline constexpr int StatusRetries = 21;
inline constexpr uint8_t AnalogueRoundClockChanges = 3;
inline constexpr int AnalogueRounds = 21;
inline constexpr int AnalogueInTimeRounds = 19;  // seen in a round below 20
inline constexpr int OutputOffAttempts = 3;        // a safety switch-off tries this often

// Link errors: the fourth report and every later one takes the link down.
inline constexpr int32_t LinkErrorCountLimit = 3;

}  // namespace tv82::protocol
