#include "link/EmergencyStop.h"

#include <signal.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <string>

#include "link/CommandText.h"
#include "link/LevelControlFrame.h"
#include "link/Protocol.h"
#include "link/Transaction.h"

namespace tv82::emergency {

namespace {

// Written by Arm on the program's thread; read by a handler that may interrupt Arm
// itself, so `armed` is cleared before the records change and set after.
struct Prepared {
    RawI2cWrite write = nullptr;
    uint32_t handle = 0;
    UsbI2cIoTransaction outputOff{};
    UsbI2cIoTransaction zeroOutput{};
};

Prepared prepared;
volatile std::sig_atomic_t armed = 0;
volatile std::sig_atomic_t done = 0;

constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};

UsbI2cIoTransaction Encoded(const std::string& commandString)
{
    return MakeWriteTransaction(CommandStringToBytes(commandString).bytes);
}

void OnFatalSignal(int signal)
{
    SwitchOutputOff();
    // Die as the signal would have it: default action, delivered once this handler returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

[[noreturn]] void OnTerminate()
{
    SwitchOutputOff();
    std::abort();
}

}  // namespace

void Arm(RawI2cWrite write, uint32_t handle, uint8_t testtype) noexcept
{
    armed = 0;
    if (write == nullptr) return;
    try {
        prepared.outputOff = Encoded(protocol::OutputOff);
        prepared.zeroOutput = Encoded(LevelControlFrame(testtype, 0, 0, 0));
    } catch (...) {
        return;
    }
    prepared.write = write;
    prepared.handle = handle;
    done = 0;
    armed = 1;
}

void Disarm() noexcept
{
    armed = 0;
}

bool Armed() noexcept
{
    return armed != 0;
}

void SwitchOutputOff() noexcept
{
    if (!armed || done) return;
    done = 1;
    // The write may scribble on the record it is given; the prepared ones stay as they are.
    UsbI2cIoTransaction off = prepared.outputOff;
    UsbI2cIoTransaction zero = prepared.zeroOutput;
    prepared.write(prepared.handle, &off);
    prepared.write(prepared.handle, &zero);
}

void InstallFatalHandlers()
{
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    // A second fault inside the handler (in the adapter library, say) kills at once.
    action.sa_flags = SA_RESETHAND;
    for (int signal : FatalSignals) sigaction(signal, &action, nullptr);
    std::set_terminate(OnTerminate);
}

}  // namespace tv82::emergency
