#include "link/Link.h"

#include <algorithm>
#include <span>

#include "link/CommandText.h"
#include "link/EmergencyStop.h"
#include "link/LinkErrors.h"
#include "link/ReplySink.h"
#include "link/Transaction.h"
#include "ports/Adapter.h"
#include "ports/Clock.h"
#include "ports/Operator.h"
#include "ports/Pump.h"
#include "ports/StatusPanel.h"
#include "records/BoundedLineList.h"
#include "records/Session.h"

namespace tv82 {

using namespace protocol;

Link::Link(Adapter& adapter, Clock& clock, Pump& pump, Operator& operatorBox, StatusPanel& panel,
           const Session& session, LinkLogs logs, ReplySink& replies)
    : adapter_(adapter),
      clock_(clock),
      pump_(pump),
      operatorBox_(operatorBox),
      panel_(panel),
      session_(session),
      logs_(logs),
      replies_(replies)
{
}

void Link::SendCommand(const std::string& commandString)
{
    if (closed_ || !instrumentPresent) return;
    const CommandBytes command = CommandStringToBytes(commandString);
    if (!command.ok()) {
        operatorBox_.warning(command.refusal);
        return;
    }
    if (!write(commandString, command.bytes)) ReportLinkError(6);
    WaitClockChanges(AfterWriteClockChanges, true);
}

bool Link::SendSafetyCommand(const std::string& commandString)
{
    if (closed_ || (!instrumentPresent && session_.instrumentHandle == 0)) return false;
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
    const int32_t written = adapter_.WriteI2c(static_cast<uint32_t>(session_.instrumentHandle), &trans);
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
    const int32_t received = adapter_.ReadI2c(static_cast<uint32_t>(session_.instrumentHandle), &trans);
    const std::span<const uint8_t, ReadBlockBytes> block(trans.data);

    if (diagnosticsLogging) {
        for (size_t half = 0; half < ReadBlockBytes; half += HexLineBytes) {
            const std::string line = HexLine(block.subspan(half, HexLineBytes));
            logs_.engineeringResponses.add(line);
            LogReceivedLine(line);
        }
    }
    if (received != static_cast<int32_t>(ReadBlockBytes)) {
        panel_.ShowBusError("TALV-8-2 I2C Error");
        return;
    }

    if (!ring_.pushAll(block))
        for (uint8_t byte : block)
            if (!ring_.push(byte)) operatorBox_.message("Buffer Full");

    // Byte by byte, but the padding goes in one step. A reply handler may read again
    // itself: the ring gives up a byte only as it is taken.
    for (;;) {
        if (const size_t padding = accumulator_.appendPadding(ring_.unread())) {
            ring_.drop(padding);
            continue;
        }
        uint8_t byte = 0;
        if (!PopReceivedByte(byte)) break;
        if (auto frame = accumulator_.append(byte)) dispatch(*frame);
    }
}

void Link::dispatch(const std::vector<uint8_t>& frame)
{
    std::copy(frame.begin(), frame.end(), dispatchBuffer_.begin());
    // The reply works on its own copy: it may pump messages (a question to the operator)
    // and a handler may read and dispatch further frames before it is done.
    const auto buffer = dispatchBuffer_;
    lastReplyNs_ = clock_.monotonicNanoseconds();
    replies_.DispatchReply(buffer.data());
}

void Link::WaitClockChanges(uint8_t clockChanges, bool pumpMessages)
{
    if (closed_ || clockChanges == 0) return;
    // Counted round by round, each change ends the moment the clock passes a boundary and
    // the next round waits for the boundary after it: n rounds end at the n-th boundary
    // from now. One sleep to that boundary keeps the pace without waking at the others.
    const int64_t now = clock_.monotonicNanoseconds();
    int64_t changes = now / ClockChangeNs;
    if (now % ClockChangeNs < 0) --changes;  // floor for a clock before its origin
    pump_.waitUntil((changes + clockChanges) * ClockChangeNs, pumpMessages);
}

void Link::ReportLinkError(uint8_t code)
{
    if (linkErrorCount > LinkErrorCountLimit) {
        instrumentPresent = false;
        panel_.OfferReconnect();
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
    panel_.ShowError(LinkErrorMessage(code));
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
    if (session_.instrumentHandle != 0)
        adapter_.CloseDeviceInstance(static_cast<uint32_t>(session_.instrumentHandle));
    closed_ = true;
}

void Link::WarnOutputMayBeOn()
{
    if (outputWarned_) return;
    outputWarned_ = true;
    panel_.ShowError(OutputMayBeOnPanelText(session_.modelName));
    operatorBox_.warning(OutputMayBeOnWarning(session_.modelName));
}

void Link::ArmEmergencyStop(uint8_t testtype)
{
    if (closed_ || session_.instrumentHandle == 0) return;
    emergency::Arm(adapter_.rawI2cWrite(), static_cast<uint32_t>(session_.instrumentHandle),
                   testtype);
}

void Link::LogReceivedLine(const std::string& text)
{
    logLine("Rx " + text);
}

void Link::logLine(const std::string& line)
{
    logs_.diagnostics.add(line);
    if (diagnosticsSink) diagnosticsSink(line);
}

}  // namespace tv82
