// The i2c-dev backend: open the bus node, move frames with I2C_RDWR.
#include "usbi2cio/I2cDevBackend.h"

#include <fcntl.h>
#include <linux/i2c-dev.h>
#include <linux/i2c.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "usbi2cio/Protocol.h"

namespace usbi2cio {

I2cDevBackend::I2cDevBackend(std::string devicePath, std::unique_ptr<SystemCalls> calls)
    : path_(std::move(devicePath)), calls_(std::move(calls))
{
}

I2cDevBackend::~I2cDevBackend()
{
    if (fd_ >= 0) calls_->close(fd_);
}

int32_t I2cDevBackend::openDeviceInstance(const char* deviceClass, uint8_t instance)
{
    if (deviceClass == nullptr || std::strcmp(deviceClass, DeviceClass) != 0 || instance != 0) return -1;
    if (fd_ < 0) fd_ = calls_->open(path_.c_str(), O_RDWR | O_CLOEXEC);
    return fd_ >= 0 ? I2cDevHandle : -1;
}

int32_t I2cDevBackend::closeDeviceInstance(uint32_t handle)
{
    if (!isOpen(handle)) return 0;
    calls_->close(fd_);
    fd_ = -1;
    return 1;
}

bool I2cDevBackend::getSerialId(uint32_t handle, char* serialId)
{
    if (!isOpen(handle) || serialId == nullptr) return false;
    // A bare bus has no serial number; the name of its node tells buses apart.
    const size_t slash = path_.find_last_of('/');
    const std::string name = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    std::memset(serialId, 0, SerialIdBytes);
    std::memcpy(serialId, name.data(), std::min(name.size(), SerialIdBytes));
    return true;
}

bool I2cDevBackend::configIoPorts(uint32_t handle, uint32_t)
{
    return isOpen(handle);
}

bool I2cDevBackend::readIoPorts(uint32_t handle, uint32_t* portValue)
{
    if (!isOpen(handle) || portValue == nullptr) return false;
    *portValue = IdentityInstrument;
    return true;
}

int32_t I2cDevBackend::writeI2c(uint32_t handle, UsbI2cIoTransaction* trans)
{
    if (!isOpen(handle) || trans == nullptr) return 0;
    return transfer(*trans, false) ? trans->byteCount : 0;
}

int32_t I2cDevBackend::readI2c(uint32_t handle, UsbI2cIoTransaction* trans)
{
    if (!isOpen(handle) || trans == nullptr) return 0;
    return transfer(*trans, true) ? trans->byteCount : 0;
}

bool I2cDevBackend::transfer(UsbI2cIoTransaction& trans, bool read)
{
    if (trans.byteCount == 0 || trans.byteCount > BlockBytes) return false;
    if (read) std::memset(trans.data, 0, sizeof trans.data);
    i2c_msg message{};
    message.addr = static_cast<uint16_t>(trans.slaveAddress >> 1);
    message.flags = read ? I2C_M_RD : 0;
    message.len = trans.byteCount;
    message.buf = trans.data;
    i2c_rdwr_ioctl_data request{};
    request.msgs = &message;
    request.nmsgs = 1;
    return calls_->ioctl(fd_, I2C_RDWR, &request) == 1;
}

}  // namespace usbi2cio
