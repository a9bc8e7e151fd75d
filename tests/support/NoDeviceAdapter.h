// An adapter with no device behind it: every open fails, every other call fails.
#pragma once

#include "ports/Adapter.h"

namespace tv82::test {

class NoDeviceAdapter final : public Adapter {
public:
    int32_t OpenDeviceInstance(const char*, uint8_t) override { return -1; }
    int32_t CloseDeviceInstance(uint32_t) override { return -1; }
    bool GetSerialId(uint32_t, char*) override { return false; }
    bool ConfigIoPorts(uint32_t, uint32_t) override { return false; }
    bool ReadIoPorts(uint32_t, uint32_t*) override { return false; }
    int32_t WriteI2c(uint32_t, UsbI2cIoTransaction*) override { return -1; }
    int32_t ReadI2c(uint32_t, UsbI2cIoTransaction*) override { return -1; }
};

}  // namespace tv82::test
