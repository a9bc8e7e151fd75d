// The seven adapter operations as one interface, so that the exported functions can sit
// on the simulator or on the Linux i2c-dev bus alike.
#pragma once

#include <cstdint>

#include "usbi2cio/usbi2cio.h"

namespace usbi2cio {

class AdapterBackend {
public:
    virtual ~AdapterBackend() = default;
    virtual int32_t openDeviceInstance(const char* deviceClass, uint8_t instance) = 0;
    virtual int32_t closeDeviceInstance(uint32_t handle) = 0;
    virtual bool getSerialId(uint32_t handle, char* serialId) = 0;
    virtual bool configIoPorts(uint32_t handle, uint32_t portMask) = 0;
    virtual bool readIoPorts(uint32_t handle, uint32_t* portValue) = 0;
    virtual int32_t writeI2c(uint32_t handle, UsbI2cIoTransaction* trans) = 0;
    virtual int32_t readI2c(uint32_t handle, UsbI2cIoTransaction* trans) = 0;
};

}  // namespace usbi2cio
