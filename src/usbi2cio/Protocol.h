// The instrument's side of the link, named once: frame bytes, command and reply codes,
// status and measurement bits, sizes and scales, the adapter's device class and the
// identity codes its devices report.
#pragma once

#include <cstddef>
#include <cstdint>

namespace usbi2cio {

// Frames.
inline constexpr uint8_t FrameStart = 0x01;
inline constexpr uint8_t FrameEnd = 0x04;
inline constexpr size_t FrameOverheadBytes = 2;  // start and count bytes, not counted by the count byte
inline constexpr size_t MinFrameBytes = 5;
inline constexpr size_t MaxReceivedFrameBytes = 173;  // the program's dispatch buffer

// I2C.
inline constexpr uint8_t InstrumentSlaveAddress = 0x9A;  // 8-bit form; 7-bit 0x4D
inline constexpr size_t BlockBytes = 64;

// Commands.
inline constexpr uint8_t CmdVersion = 0x20;
inline constexpr uint8_t CmdStatus = 0x22;
inline constexpr uint8_t CmdMeasure = 0x25;
inline constexpr uint8_t CmdDriveReadback = 0x26;
inline constexpr uint8_t CmdLinkOpened = 0x31;
inline constexpr uint8_t CmdRemoteEnable = 0x3E;
inline constexpr uint8_t CmdFrequencyWord = 0x46;
inline constexpr uint8_t CmdFrequencyBand = 0x47;
inline constexpr uint8_t CmdFrequencyApply = 0x48;
inline constexpr uint8_t CmdLevelControl = 0x49;
inline constexpr uint8_t CmdModulation = 0x4A;
inline constexpr uint8_t CmdOutput = 0x4B;
inline constexpr uint8_t CmdLinkClosing = 0x4C;
inline constexpr uint8_t CmdCalibration = 0x4D;

// Replies.
inline constexpr uint8_t ReplyVersion = 0xC0;
inline constexpr uint8_t ReplyStatus = 0xC3;
inline constexpr uint8_t ReplyStatusReport = 0xC4;
inline constexpr uint8_t ReplyMeasurement = 0xC5;
inline constexpr uint8_t ReplyDrive = 0xC6;
inline constexpr uint8_t ReplySetPointUnreachable = 0xD0;
inline constexpr uint8_t ReplyCalibration = 0xD1;

// Status byte.
inline constexpr uint8_t StatusPaFault = 0x01;
inline constexpr uint8_t StatusLevelling = 0x10;

// Measurement flag byte.
inline constexpr uint8_t MeasureStressValid = 0x01;
inline constexpr uint8_t MeasureAuxValid = 0x02;
inline constexpr uint8_t MeasureChannelValidA = 0x10;  // B, C, D follow in bits 5, 6, 7

// Level-control byte: bit 7 levels on the internal RF input, clear on the DC feedback.
inline constexpr uint8_t LevelOnInternalRf = 0x80;

// Output-control byte.
inline constexpr uint8_t OutputOn = 0x80;
inline constexpr uint8_t OutputPrompt = 0x01;

// Modulation codes.
inline constexpr uint8_t ModulationNone = 0x80;

// Calibration request payloads and reply layout.
inline constexpr uint8_t CalibrationOutput = 0x00;
inline constexpr uint8_t CalibrationInput = 0x01;
inline constexpr size_t CalibrationColumns = 5;
inline constexpr size_t CalibrationFirstRowIndex = 24;
inline constexpr size_t CalibrationRowBytes = 12;
inline constexpr size_t CalibrationTerminatorBytes = 3;
// The most rows whose reply still fits the program's dispatch buffer.
inline constexpr size_t CalibrationMaxRows =
    (MaxReceivedFrameBytes - CalibrationFirstRowIndex - CalibrationTerminatorBytes - 1) / CalibrationRowBytes;

// Scales.
inline constexpr double FeedbackVoltsFullScale = 25.088;  // 1024 steps of the stress/feedback word
inline constexpr double FeedbackSteps = 1024.0;
inline constexpr double ChannelVoltsFullScale = 10.0;  // 1024 steps of an EUT channel word
inline constexpr double ChannelSteps = 1024.0;
inline constexpr double LevelDbOffset = 2.6;  // level dB = 20 log10(volts) - 2.6

// Frequency words: band 0 counts down from 1000 MHz.
inline constexpr double BandZeroTopMHz = 1000.0;
inline constexpr double FrequencyWordMHz = 50.0;
inline constexpr double TwoTo26 = 67108864.0;
inline constexpr double TwoTo27 = 134217728.0;

// The adapter.
inline constexpr const char* DeviceClass = "UsbI2cIo";
inline constexpr int InstanceCount = 21;  // instances 0..20
inline constexpr size_t SerialIdBytes = 9;
inline constexpr uint32_t IdentityMask = 0xFC;

// Identity codes (port value AND 0xFC).
inline constexpr uint32_t IdentityAlder = 0;
inline constexpr uint32_t IdentityBirch = 4;
inline constexpr uint32_t IdentityCedar = 8;
inline constexpr uint32_t IdentityDamson = 12;  // also 24, 28, 32
inline constexpr uint32_t IdentityElder = 16;   // also 20
inline constexpr uint32_t IdentityFennel = 36;
inline constexpr uint32_t IdentityInstrument = 40;

}  // namespace usbi2cio
