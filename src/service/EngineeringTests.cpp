// The engineering window's life (opening, closing, "Back"), its I2C string handling
// and its data transfer.
#include "service/EngineeringTests.h"

#include <exception>
#include <vector>

#include "app/Core.h"
#include "link/CommandText.h"
#include "link/Protocol.h"
#include "link/Transaction.h"
#include "service/CommandHistory.h"
#include "service/TransferChunks.h"

namespace tv82 {

using namespace testform;

namespace {
// The level control at rest, sent each time the window opens.
constexpr const char* ZeroOutputFrame = "01,09,49,81,00,00,00,00,00,00,04";
// Handed to ReportLinkError when the adapter's count differs from the bytes asked for.
constexpr uint8_t WriteErrorCode = 6;
// How long TransferData waits after each block, counted in clock changes.
constexpr uint8_t AfterTransferBlockClockChanges = 2;
}  // namespace

// The keeper refers to the setup, target line, panel and link inside core, so core must outlive
// this object.
EngineeringTests::EngineeringTests(Core& core, Windows& windows)
    : core_(core), windows_(windows), setupKeeper_(core.setup, core.targetline, core.setupPanel, core.link)
{
}

void EngineeringTests::Opening()
{
    // Kept before the type is changed below; the other way round, closing would put back
    // Conventional instead of the operator's type.
    setupKeeper_.Keep();
    if (core_.setup.testtype != testtype::Conventional) {
        core_.setup.testtype = testtype::Conventional;
        core_.setupPanel.ShowModeCaption();
        core_.setupPanel.UpdateTestTypeControls();
    }
}

// Brings the instrument and the screen to the window's starting state: logging on, Standard mode,
// level control at rest, output off.
void EngineeringTests::FormActivate()
{
    open_ = true;
    // After Opening this does nothing, so the operator's own type stays the kept one. It matters
    // when the window is activated without Opening.
    setupKeeper_.Keep();
    core_.link.diagnosticsLogging = true;
    if (core_.setup.testmode != testmode::Standard) {
        // The mode is set before SelectMode runs and only when it differs, so an unchanged panel
        // is not rebuilt.
        core_.setup.testmode = testmode::Standard;
        core_.setupPanel.SelectMode();
    }
    core_.link.SendCommand(ZeroOutputFrame);
    core_.surface.setText(SlaveAddress, "I2C Slave Address = " + std::to_string(protocol::SlaveAddress));
    core_.surface.setText(ProbeRange, ProbeRangeDesign);
    // The window's first paint switches the output off.
    switchOutputOff();
}

void EngineeringTests::FormClose()
{
    // A second call, as when BackClick follows the window's own close, finds open_ false and sends
    // no further output command.
    if (open_) {
        open_ = false;
        switchOutputOff();
        core_.link.diagnosticsLogging = false;
    }
    // Outside the test because Opening may have kept a setup although the window was never
    // activated. PutBack works once, so repeating it is harmless.
    setupKeeper_.PutBack();
}

void EngineeringTests::BackClick()
{
    windows_.close(Window);
    FormClose();
}

// Runs a button handler and turns a standard exception into a warning, after trying to switch the
// RF output off. Other exception types pass through.
void EngineeringTests::Guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        bool off = true;
        // A second exception must not escape from here, or the operator would never see the
        // warning about the first.
        try {
            switchOutputOff();
        } catch (const std::exception&) {
            off = false;
        }
        core_.operatorBox.warning(std::string("The engineering command failed: ") + error.what() +
                                  (off ? " The RF output has been switched off."
                                       : " The RF output could not be switched off: switch the instrument off."));
    }
}

// With the link taken down by link errors the output still goes off, written directly
// as the window's own sends are.
void EngineeringTests::switchOutputOff()
{
    // With the link up, the normal command path is used. With it down but a handle still held, the
    // bytes go straight to the adapter. With a handle of 0 there is nothing to write to, and
    // nothing is sent.
    if (core_.link.instrumentPresent) {
        core_.commands.SetOutputControl(false);
    } else if (core_.session.instrumentHandle != 0) {
        const CommandBytes off = CommandStringToBytes(protocol::OutputOff);
        writeDirect(off.bytes);
    }
}

// Writes past the link's command path and reports a count that differs from the request as a link
// error. The transaction is returned either way, so the caller can list its data.
UsbI2cIoTransaction EngineeringTests::writeDirect(std::span<const uint8_t> bytes)
{
    UsbI2cIoTransaction trans = MakeWriteTransaction(bytes);
    const int32_t written = core_.adapter.WriteI2c(static_cast<uint32_t>(core_.session.instrumentHandle), &trans);
    if (written != static_cast<int32_t>(trans.byteCount)) core_.link.ReportLinkError(WriteErrorCode);
    return trans;
}

// Adds two lines per 64-byte block: the leading HexLineBytes bytes, then the trailing ones.
void EngineeringTests::addBlockLines(std::span<const uint8_t, 64> data)
{
    core_.engineeringResponses.add(HexLine(data.first<protocol::HexLineBytes>()));
    core_.engineeringResponses.add(HexLine(data.last<protocol::HexLineBytes>()));
}

void EngineeringTests::SendI2cStringClick()
{
    core_.surface.setText(Response, "Response : ");
    const std::string text = core_.surface.text(CommandBox);
    const CommandBytes command = CommandStringToBytes(text);
    // Checked before anything is written, so refused text neither reaches the instrument nor
    // enters the history.
    if (!command.ok()) {
        core_.operatorBox.warning(command.refusal);
        return;
    }
    writeDirect(command.bytes);
    // The box holds the history itself: its lines are read, extended and set again as a whole.
    std::vector<std::string> history = core_.surface.lines(CommandBox);
    AddToCommandHistory(history, text);
    core_.surface.setLines(CommandBox, std::move(history));
}

void EngineeringTests::ProcessSendClick()
{
    // Unlike SendI2cStringClick, this goes through the link's own command path and leaves the
    // history alone.
    core_.link.SendCommand(core_.surface.text(CommandBox));
}

void EngineeringTests::I2cReadClick()
{
    core_.surface.setText(UsbHandle, "USBHandle " + std::to_string(core_.session.instrumentHandle));
    UsbI2cIoTransaction trans = MakeReadTransaction();
    // Reads one block directly from the adapter, without the reply handling that ProcessReadClick
    // uses.
    const int32_t received = core_.adapter.ReadI2c(static_cast<uint32_t>(core_.session.instrumentHandle), &trans);
    core_.surface.setText(BytesRead, std::to_string(received) + " Bytes Read");
    addBlockLines(trans.data);
}

void EngineeringTests::ProcessReadClick()
{
    core_.link.ReadReplies();
}

void EngineeringTests::ClearResponsesClick()
{
    core_.engineeringResponses.clear();
}

void EngineeringTests::FileTransferClick()
{
    core_.surface.setVisible(TransferPanel, true);
}

void EngineeringTests::CloseTransferClick()
{
    core_.surface.setVisible(TransferPanel, false);
}

void EngineeringTests::SendThisDataClick()
{
    TransferData(JoinTransferLines(core_.surface.text(TransferText)));
}

void EngineeringTests::TransferData(const std::string& text)
{
    // The wait inside the loop can let other events in, such as a second press of the button; that
    // press must not start an overlapping transfer.
    if (busy_) return;
    const BusyScope busy(busy_);
    core_.engineeringResponses.clear();
    // Offset of the current chunk from 0, while the warning counts from 1: a 30-character chunk at
    // offset 60 is reported as characters 61 to 90.
    size_t start = 0;
    for (std::string_view chunk : TransferChunks(text)) {
        // Each chunk is converted just before it is sent, so blocks ahead of a refused one have
        // already gone out.
        const CommandBytes block = CommandStringToBytes(chunk);
        if (!block.ok()) {
            core_.operatorBox.warning("The transfer stopped at characters " + std::to_string(start + 1) +
                                      " to " + std::to_string(start + chunk.size()) +
                                      "; nothing from there on was sent. " + block.refusal);
            return;
        }
        const UsbI2cIoTransaction written = writeDirect(block.bytes);
        // Holds the next block back until the clock has changed twice.
        core_.link.WaitClockChanges(AfterTransferBlockClockChanges, true);
        // Lists the data of the write transaction itself; no reply is read here.
        addBlockLines(written.data);
        start += chunk.size();
        // Closed meanwhile: the rest is not sent.
        if (!open_) return;
    }
    // Reached only when the loop has gone through the whole text without a refused chunk and
    // without the window closing.
    core_.engineeringResponses.add("");
    core_.engineeringResponses.add("File Transfer Complete");
}

}  // namespace tv82
