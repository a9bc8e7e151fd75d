// The I2C transport to the instrument: frame writes, 64-byte block reads into the
// receive ring, the frame cutter, the clock-change wait, and the numbered link errors.
#pragma once

#include <cstdint>
#include <string>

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

    bool instrumentPresent = false;
    bool diagnosticsLogging = false;
    int32_t linkErrorCount = 1;

private:
    Core& core_;
};

}  // namespace tv82
