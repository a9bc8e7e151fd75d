// Real hardware through the Linux i2c-dev interface: the instrument on one I2C bus
// (/dev/i2c-N) appears as the single adapter device at instance 0 with the instrument's
// identity. Opening it checks that the bus node can be opened, that its adapter carries
// plain I2C transfers and that a device answers at the instrument's address; each
// write and each 64-byte read is then one I2C_RDWR transfer of one message to the 7-bit
// form of the transaction's slave address (0x9A becomes 0x4D).
//
// The seven operations can only say "no device" or "nothing transferred"; why is
// reported as a line of text (by default on standard error): the node and the system's
// reason, and for a failed transfer its reason, once until a transfer succeeds again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "usbi2cio/AdapterBackend.h"
#include "usbi2cio/SystemCalls.h"

namespace usbi2cio {

inline constexpr int32_t I2cDevHandle = 100;

class I2cDevBackend final : public AdapterBackend {
public:
    using Reporter = std::function<void(const std::string& line)>;

    // Without a reporter, lines go to standard error prefixed "libUsbI2cIo: ".
    I2cDevBackend(std::string devicePath, std::unique_ptr<SystemCalls> calls, Reporter report = {});
    ~I2cDevBackend() override;
    I2cDevBackend(const I2cDevBackend&) = delete;
    I2cDevBackend& operator=(const I2cDevBackend&) = delete;

    int32_t openDeviceInstance(const char* deviceClass, uint8_t instance) override;
    int32_t closeDeviceInstance(uint32_t handle) override;
    bool getSerialId(uint32_t handle, char* serialId) override;
    bool configIoPorts(uint32_t handle, uint32_t portMask) override;
    bool readIoPorts(uint32_t handle, uint32_t* portValue) override;
    int32_t writeI2c(uint32_t handle, UsbI2cIoTransaction* trans) override;
    int32_t readI2c(uint32_t handle, UsbI2cIoTransaction* trans) override;

private:
    bool isOpen(uint32_t handle) const { return fd_ >= 0 && handle == static_cast<uint32_t>(I2cDevHandle); }
    // Opens the node when needed and checks the adapter and the instrument; false (after
    // a report) when the instrument cannot be reached, the node then closed.
    bool reachInstrument();
    void closeNode();
    // One message of one transfer; the system's error number, 0 when the bus carried it.
    int transferMessage(uint8_t* data, uint16_t byteCount, uint16_t address7, bool read);
    // One message of one transfer; true when the bus carried it, else reported.
    bool transfer(UsbI2cIoTransaction& trans, bool read);

    std::string path_;
    std::unique_ptr<SystemCalls> calls_;
    Reporter report_;
    int fd_ = -1;
    std::string lastTransferFailure_;
};

}  // namespace usbi2cio
