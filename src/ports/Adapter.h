// The seven operations of the USB-to-I2C adapter library, as a port so that the
// core can talk to a loaded library, an in-process simulator or a test double alike.
#pragma once

#include <cstdint>

#include "usbi2cio/usbi2cio.h"

namespace tv82 {

// The library's own I2C write, callable without any of the program's state: what a
// fatal signal's handler may still use (link/EmergencyStop.h).
using RawI2cWrite = int32_t (*)(uint32_t handle, UsbI2cIoTransaction* trans);

class Adapter {
public:
    virtual ~Adapter() = default;
    virtual int32_t OpenDeviceInstance(const char* deviceClass, uint8_t instance) = 0;
    virtual int32_t CloseDeviceInstance(uint32_t handle) = 0;
    virtual bool GetSerialId(uint32_t handle, char* serialId9) = 0;
    virtual bool ConfigIoPorts(uint32_t handle, uint32_t portMask) = 0;
    virtual bool ReadIoPorts(uint32_t handle, uint32_t* portValue) = 0;
    virtual int32_t WriteI2c(uint32_t handle, UsbI2cIoTransaction* trans) = 0;
    virtual int32_t ReadI2c(uint32_t handle, UsbI2cIoTransaction* trans) = 0;
    // The write function itself, when the adapter is a loaded library; null otherwise.
    virtual RawI2cWrite rawI2cWrite() const { return nullptr; }
};

}  // namespace tv82
