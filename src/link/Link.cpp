#include "link/Link.h"

#include <algorithm>
#include <span>

#include "app/Core.h"
#include "link/CommandText.h"
#include "link/EmergencyStop.h"
#include "link/LinkControls.h"
#include "link/LinkErrors.h"
#include "link/Transaction.h"
#include "records/Colours.h"

namespace tv82 {

using namespace protocol;

Link::Link(Core& core) : core_(core) {}

void Link::SendCommand(const std::string& commandString)
{
    if (closed_ || !instrumentPresent) return;
    const CommandBytes command = CommandStringToBytes(commandString);
    if (!command.ok()) {
        core_.operatorBox.warning(command.refusal);
        return;
    }
    if (!write(commandString, command.bytes)) ReportLinkError(6);
    WaitClockChanges(AfterWriteClockChanges, true);
}

bool Link::SendSafetyCommand(const std::string& commandString)
{
    if (closed_ || (!instrumentPresent && core_.session.instrumentHandle == 0)) return false;
    const CommandBytes command = CommandStringToBytes(commandString);
    if (!command.ok()) return false;
    const bool taken = write(commandString, command.bytes);
    WaitClockChanges(AfterWriteClockChanges, true);
    return taken;
}

bool Link::write(const std::string& commandString, const std::vector<uint8_t>& bytes)
{
    if (diagnosticsLogging) logLine("Tx " + commandString);
    UsbI2cIoTransaction trans = MakeWriteTransaction(bytes);
    const int32_t written = core_.adapter.WriteI2c(static_cast<uint32_t>(core_.session.instrumentHandle), &trans);
    const bool taken = written == static_cast<int32_t>(bytes.size());
    if (!taken) ++failedWrites_;
    if (bytes.size() > 3 && bytes[CodeIndex] == OutputControlCode) {
        // An "on" that may or may not have arrived counts as on; only an "off" that
        // arrived makes the output safe.
        const bool off = bytes[3] == OutputControlOff;
        if (!off) outputMayBeOn_ = true;
        if (!off) outputWarned_ = false;
        if (off && taken) outputMayBeOn_ = false;
    }
    return taken;
}

void Link::ReadReplies()
{
    if (closed_) return;
    UsbI2cIoTransaction trans = MakeReadTransaction();
    const int32_t received = core_.adapter.ReadI2c(static_cast<uint32_t>(core_.session.instrumentHandle), &trans);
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
    lastReplyNs_ = core_.clock.monotonicNanoseconds();
    core_.replies.DispatchReply(buffer.data());
}

void Link::WaitClockChanges(uint8_t clockChanges, bool pumpMessages)
{
    if (closed_) return;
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
    showError(code);
}

void Link::ShowLinkError(uint8_t code)
{
    showError(code);
}

void Link::showError(uint8_t code)
{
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

void Link::Close()
{
    if (closed_) return;
    SendSafetyCommand(LinkCloseFrame);
    emergency::Disarm();
    if (core_.session.instrumentHandle != 0)
        core_.adapter.CloseDeviceInstance(static_cast<uint32_t>(core_.session.instrumentHandle));
    closed_ = true;
}

void Link::WarnOutputMayBeOn()
{
    if (outputWarned_) return;
    outputWarned_ = true;
    core_.surface.setVisible(control::ErrorCaption, true);
    core_.surface.setText(control::ErrorText, OutputMayBeOnPanelText(core_.session.modelName));
    core_.surface.setVisible(control::ErrorText, true);
    core_.surface.setVisible(control::ClearButton, true);
    core_.surface.setColour(control::ErrorPanel, colour::Red);
    core_.operatorBox.warning(OutputMayBeOnWarning(core_.session.modelName));
}

void Link::ArmEmergencyStop()
{
    if (closed_ || core_.session.instrumentHandle == 0) return;
    emergency::Arm(core_.adapter.rawI2cWrite(), static_cast<uint32_t>(core_.session.instrumentHandle),
                   core_.setup.testtype);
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
