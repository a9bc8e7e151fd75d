// libUsbI2cIo.so: the seven exported functions, each a thin, serialised call into the
// backend that the environment chose when the library was first used. No exception
// crosses the C interface: a call that throws fails as a call to no device would.
#include "usbi2cio/usbi2cio.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "usbi2cio/BackendSelection.h"
#include "usbi2cio/StandardError.h"

// C linkage keeps the exported names unmangled, and default visibility keeps them exported even
// when the library is built with hidden symbols.
#define USBI2CIO_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Held for the whole of a backend call and not recursive: a backend that called an exported
// function on the same thread would deadlock.
std::mutex callMutex;

// Creates the backend on first use and keeps it for later calls. If the creation throws, the
// static stays unset and the next call tries again. The pointer is dereferenced unchecked, so
// CreateBackend has to return a backend even when it also reports errors.
usbi2cio::AdapterBackend& Backend()
{
    static const std::unique_ptr<usbi2cio::AdapterBackend> backend = [] {
        std::vector<std::string> errors;
        auto created = usbi2cio::CreateBackend([](const char* name) { return std::getenv(name); },
                                               usbi2cio::SteadyClock(), errors);
        for (const std::string& error : errors) usbi2cio::ToStandardError(error);
        return created;
    }();
    return *backend;
}

// The lock and the first-use creation both sit inside the try, so a failure in either comes back
// as the failed value too: -1 for opening, 0 for the other calls.
template <typename Call>
int32_t Guarded(int32_t failed, Call call)
{
    try {
        const std::lock_guard lock(callMutex);
        return call(Backend());
    } catch (...) {
        return failed;
    }
}

}  // namespace

USBI2CIO_EXPORT int32_t DAPI_OpenDeviceInstance(const char* deviceClass, uint8_t instance)
{
    return Guarded(-1,
                   [&](usbi2cio::AdapterBackend& b) { return b.openDeviceInstance(deviceClass, instance); });
}

USBI2CIO_EXPORT int32_t DAPI_CloseDeviceInstance(uint32_t handle)
{
    return Guarded(0, [&](usbi2cio::AdapterBackend& b) { return b.closeDeviceInstance(handle); });
}

USBI2CIO_EXPORT int32_t DAPI_GetSerialId(uint32_t handle, char* serialId)
{
    // A false from the backend and a thrown exception look the same to the caller: both give 0.
    return Guarded(0, [&](usbi2cio::AdapterBackend& b) { return b.getSerialId(handle, serialId) ? 1 : 0; });
}

USBI2CIO_EXPORT int32_t DAPI_ConfigIoPorts(uint32_t handle, uint32_t portMask)
{
    return Guarded(0, [&](usbi2cio::AdapterBackend& b) { return b.configIoPorts(handle, portMask) ? 1 : 0; });
}

USBI2CIO_EXPORT int32_t DAPI_ReadIoPorts(uint32_t handle, uint32_t* portValue)
{
    return Guarded(0, [&](usbi2cio::AdapterBackend& b) { return b.readIoPorts(handle, portValue) ? 1 : 0; });
}

USBI2CIO_EXPORT int32_t DAPI_WriteI2c(uint32_t handle, UsbI2cIoTransaction* trans)
{
    return Guarded(0, [&](usbi2cio::AdapterBackend& b) { return b.writeI2c(handle, trans); });
}

USBI2CIO_EXPORT int32_t DAPI_ReadI2c(uint32_t handle, UsbI2cIoTransaction* trans)
{
    return Guarded(0, [&](usbi2cio::AdapterBackend& b) { return b.readI2c(handle, trans); });
}
