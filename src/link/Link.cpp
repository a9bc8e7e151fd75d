#include "link/Link.h"

#include <algorithm>
#include <span>

#include "app/Core.h"
#include "link/CommandText.h"
#include "link/LinkControls.h"
#include "link/LinkErrors.h"
#include "link/Transaction.h"
#include "ports/Colours.h"

namespace tv82 {

using namespace protocol;

Link::Link(Core& core) : core_(core) {}

void Link::SendCommand(const std::string& commandString)
{
    if (!instrumentPresent) return;
    const CommandBytes command = CommandStringToBytes(commandString);
    if (!command.ok()) {
        core_.operatorBox.warning(command.refusal);
        return;
    }
    if (diagnosticsLogging) logLine("Tx " + commandString);

    UsbI2cIoTransaction trans = MakeWriteTransaction(command.bytes);
    const int32_t written = core_.adapter.WriteI2c(static_cast<uint32_t>(core_.instrumentHandle), &trans);
    if (written != static_cast<int32_t>(command.bytes.size())) ReportLinkError(6);
    WaitClockChanges(AfterWriteClockChanges, true);
}

void Link::ReadReplies()
{
    UsbI2cIoTransaction trans = MakeReadTransaction();
    const int32_t received = core_.adapter.ReadI2c(static_cast<uint32_t>(core_.instrumentHandle), &trans);
    const std::span<const uint8_t, ReadBlockBytes> block(trans.data);

    if (diagnosticsLogging) {
        for (size_t half = 0; half < ReadBlockBytes; half += HexLineBytes) {
            const std::string line = HexLine(block.subspan(half, HexLineBytes));
            core_.engineeringResponses.add(line);
            LogReceivedLine(line);
        }
    }
    if (received != static_cast<int32_t>(ReadBlockBytes)) {
        core_.surface.setText(control::ErrorText, "TALV-8-2 I2C Error");
        core_.surface.setColour(control::ErrorPanel, colour::Red);
        return;
    }

    for (uint8_t byte : block)
        if (!ring_.push(byte)) core_.operatorBox.message("Buffer Full");

    uint8_t byte = 0;
    while (PopReceivedByte(byte))
        if (auto frame = accumulator_.append(byte)) dispatch(*frame);
}

void Link::dispatch(const std::vector<uint8_t>& frame)
{
    std::copy(frame.begin(), frame.end(), dispatchBuffer_.begin());
    // The reply works on its own copy: it may pump messages (a question to the operator)
    // and a handler may read and dispatch further frames before it is done.
    const auto buffer = dispatchBuffer_;
    core_.replies.DispatchReply(buffer.data());
}

void Link::WaitClockChanges(uint8_t clockChanges, bool pumpMessages)
{
    for (uint8_t i = 0; i < clockChanges; ++i) {
        const int64_t now = core_.clock.monotonicNanoseconds();
        int64_t changes = now / ClockChangeNs;
        if (now % ClockChangeNs < 0) --changes;  // floor for a clock before its origin
        core_.pump.waitUntil((changes + 1) * ClockChangeNs, pumpMessages);
    }
}

void Link::ReportLinkError(uint8_t code)
{
    if (linkErrorCount > LinkErrorCountLimit) {
        instrumentPresent = false;
        core_.surface.setVisible(control::ReconnectButton, true);
    } else {
        ++linkErrorCount;
    }
    core_.surface.setVisible(control::ErrorCaption, true);
    core_.surface.setText(control::ErrorText, LinkErrorMessage(code));
    core_.surface.setVisible(control::ErrorText, true);
    core_.surface.setVisible(control::ClearButton, true);
    core_.surface.setColour(control::ErrorPanel, colour::Red);
}

void Link::Button12Click()
{
    Panel3Click();
    core_.surface.setVisible(control::ErrorCaption, false);
    core_.surface.setVisible(control::ClearButton, false);
}

void Link::Panel3Click()
{
    core_.surface.setColour(control::ErrorPanel, colour::Lime);
    core_.surface.setText(control::ErrorText, "");
}

void Link::ClearReceiveBuffer()
{
    ring_.clear();
    accumulator_.clear();
}

bool Link::PopReceivedByte(uint8_t& byte)
{
    return ring_.pop(byte);
}

void Link::LogReceivedLine(const std::string& text)
{
    logLine("Rx " + text);
}

void Link::logLine(const std::string& line)
{
    core_.diagnosticsList.add(line);
    if (diagnosticsSink) diagnosticsSink(line);
}

}  // namespace tv82
