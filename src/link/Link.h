// The I2C transport to the instrument: frame writes, 64-byte block reads into the
// receive ring, the frame cutter, the clock-change wait, and the numbered link errors.
//
// Diagnostics lines ("Tx ..." for every frame written, "Rx ..." for each half of every
// block read, while diagnosticsLogging is on) go to the diagnostics window's list (the
// "Rx" lines to the engineering window's responses too) and, when set, to
// diagnosticsSink (the headless runner's log).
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

class Core;

class Link {
public:
    explicit Link(Core& core);

    void SendCommand(const std::string& commandString);
    void ReadReplies();
    void WaitClockChanges(uint8_t clockChanges, bool pumpMessages);
    void ReportLinkError(uint8_t code);
    void ClearReceiveBuffer();
    bool PopReceivedByte(uint8_t& byte);
    void LogReceivedLine(const std::string& text);

    // The error panel's "Clear" button, and a click on the panel itself.
    void Button12Click();
    void Panel3Click();

    bool instrumentPresent = false;
    bool diagnosticsLogging = false;
    int32_t linkErrorCount = 1;
    std::function<void(const std::string& line)> diagnosticsSink;

private:
    void logLine(const std::string& line);
    void dispatch(const std::vector<uint8_t>& frame);

    Core& core_;
    ReceiveBuffer ring_;
    ReplyAccumulator accumulator_;
    // Frames are copied in from index 0 and the rest is left as it was.
    std::array<uint8_t, protocol::DispatchBufferBytes> dispatchBuffer_{};
};

}  // namespace tv82
