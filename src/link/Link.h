// The I2C transport to the instrument: frame writes, 64-byte block reads into the
// receive ring, the frame cutter, the clock-change wait, and the numbered link errors.
//
// Diagnostics lines ("Tx ..." for every frame written, "Rx ..." for each half of every
// block read, while diagnosticsLogging is on) go to the diagnostics window's list (the
// "Rx" lines to the engineering window's responses too) and, when set, to
// diagnosticsSink (the headless runner's log).
//
// Safety: the frames that leave the instrument safe are written even while link errors
// have taken the link down (the bus may well be back), the link remembers whether the
// RF output may still be on, and once the link is closed nothing more is written, read
// or waited for.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "link/Protocol.h"
#include "link/ReceiveBuffer.h"
#include "link/ReplyAccumulator.h"

namespace tv82 {

class Adapter;
class BoundedLineList;
class Clock;
class Operator;
class Pump;
class ReplySink;
class StatusPanel;
struct Session;

// The traffic lists the link writes its diagnostics lines to: the diagnostics window's
// list, and the engineering window's responses (the "Rx" lines).
struct LinkLogs {
    BoundedLineList& diagnostics;
    BoundedLineList& engineeringResponses;
};

class Link {
public:
    Link(Adapter& adapter, Clock& clock, Pump& pump, Operator& operatorBox, StatusPanel& panel,
         const Session& session, LinkLogs logs, ReplySink& replies);

    void SendCommand(const std::string& commandString);
    // A frame that leaves the instrument safe (output off, zero output, link close):
    // written whenever an instrument was found and the link is not closed, link down or
    // not, and counted as no link error. True when the adapter took the whole frame.
    bool SendSafetyCommand(const std::string& commandString);
    void ReadReplies();
    void WaitClockChanges(uint8_t clockChanges, bool pumpMessages);
    void ReportLinkError(uint8_t code);
    // Shows the numbered error as ReportLinkError does, without counting it.
    void ShowLinkError(uint8_t code);
    void ClearReceiveBuffer();
    bool PopReceivedByte(uint8_t& byte);
    void LogReceivedLine(const std::string& text);

    // The end of the link: the link-close frame, the emergency stop disarmed, the
    // instrument's handle closed. From then on nothing is written, read or waited for:
    // the program is closing, and loops that see closed() leave at once.
    void Close();
    bool closed() const { return closed_; }

    // The output-control frame last written switched the output on, or the one that
    // should have switched it off was not taken: the RF output may still be on.
    bool OutputMayBeOn() const { return outputMayBeOn_; }
    // Writes that the adapter did not take in full, since the program started.
    uint64_t failedWrites() const { return failedWrites_; }
    // When the last whole reply frame arrived (monotonic ns); 0 before the first.
    int64_t lastReplyNs() const { return lastReplyNs_; }
    // Tells the operator, on the status panel and in a box, that the output could not
    // be switched off and the instrument must be switched off by hand; once for each time
    // the output was switched on.
    void WarnOutputMayBeOn();
    // Prepares the emergency stop for the instrument's handle and the test type.
    void ArmEmergencyStop(uint8_t testtype);

    bool instrumentPresent = false;
    bool diagnosticsLogging = false;
    int32_t linkErrorCount = 1;
    std::function<void(const std::string& line)> diagnosticsSink;

private:
    // Logs and writes one frame; false when the adapter did not take it in full.
    bool write(const std::string& commandString, const std::vector<uint8_t>& bytes);
    void showError(uint8_t code);
    void logLine(const std::string& line);
    void dispatch(const std::vector<uint8_t>& frame);

    Adapter& adapter_;
    Clock& clock_;
    Pump& pump_;
    Operator& operatorBox_;
    StatusPanel& panel_;
    const Session& session_;
    LinkLogs logs_;
    ReplySink& replies_;
    ReceiveBuffer ring_;
    ReplyAccumulator accumulator_;
    // Frames are copied in from index 0 and the rest is left as it was.
    std::array<uint8_t, protocol::DispatchBufferBytes> dispatchBuffer_{};
    bool closed_ = false;
    bool outputMayBeOn_ = false;
    bool outputWarned_ = false;
    uint64_t failedWrites_ = 0;
    int64_t lastReplyNs_ = 0;
};

}  // namespace tv82
