// libUsbI2cIo.so: the seven exported functions, each a thin, serialised call into the
// backend that the environment chose when the library was first used.
#include "usbi2cio/usbi2cio.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "usbi2cio/BackendSelection.h"

#define USBI2CIO_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::mutex callMutex;

usbi2cio::AdapterBackend& Backend()
{
    static const std::unique_ptr<usbi2cio::AdapterBackend> backend = [] {
        std::vector<std::string> errors;
        auto created = usbi2cio::CreateBackend([](const char* name) { return std::getenv(name); },
                                               usbi2cio::SteadyClock(), errors);
        for (const std::string& error : errors) std::fprintf(stderr, "libUsbI2cIo: %s\n", error.c_str());
        return created;
    }();
    return *backend;
}

}  // namespace

USBI2CIO_EXPORT int32_t DAPI_OpenDeviceInstance(const char* deviceClass, uint8_t instance)
{
    const std::lock_guard lock(callMutex);
    return Backend().openDeviceInstance(deviceClass, instance);
}

USBI2CIO_EXPORT int32_t DAPI_CloseDeviceInstance(uint32_t handle)
{
    const std::lock_guard lock(callMutex);
    return Backend().closeDeviceInstance(handle);
}

USBI2CIO_EXPORT int32_t DAPI_GetSerialId(uint32_t handle, char* serialId)
{
    const std::lock_guard lock(callMutex);
    return Backend().getSerialId(handle, serialId) ? 1 : 0;
}

USBI2CIO_EXPORT int32_t DAPI_ConfigIoPorts(uint32_t handle, uint32_t portMask)
{
    const std::lock_guard lock(callMutex);
    return Backend().configIoPorts(handle, portMask) ? 1 : 0;
}

USBI2CIO_EXPORT int32_t DAPI_ReadIoPorts(uint32_t handle, uint32_t* portValue)
{
    const std::lock_guard lock(callMutex);
    return Backend().readIoPorts(handle, portValue) ? 1 : 0;
}

USBI2CIO_EXPORT int32_t DAPI_WriteI2c(uint32_t handle, UsbI2cIoTransaction* trans)
{
    const std::lock_guard lock(callMutex);
    return Backend().writeI2c(handle, trans);
}

USBI2CIO_EXPORT int32_t DAPI_ReadI2c(uint32_t handle, UsbI2cIoTransaction* trans)
{
    const std::lock_guard lock(callMutex);
    return Backend().readI2c(handle, trans);
}
