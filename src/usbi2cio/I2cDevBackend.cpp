// The i2c-dev backend: open and check the bus node, move frames with I2C_RDWR.
#include "usbi2cio/I2cDevBackend.h"

#include <fcntl.h>
#include <linux/i2c-dev.h>
#include <linux/i2c.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "usbi2cio/Protocol.h"
#include "usbi2cio/StandardError.h"

namespace usbi2cio {

namespace {

// Turns the adapter operations into I2C_RDWR ioctls on a single file descriptor, made through the
// SystemCalls object handed to the constructor. Opening goes through reachInstrument, which opens
// the node, queries the adapter and probes the instrument, and closes the descriptor again when a
// check fails. The handle-based operations first require that open state. Reads and writes share
// transfer, which limits the size, shifts the address and words the failures, while the probe
// calls transferMessage directly.
constexpr uint16_t InstrumentAddress7 = InstrumentSlaveAddress >> 1;

std::string Hex(unsigned value)
{
    // Eight bytes hold "0x", five digits and the terminator, enough for the 16-bit addresses
    // passed here.
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

}  // namespace

I2cDevBackend::I2cDevBackend(std::string devicePath, std::unique_ptr<SystemCalls> calls, Reporter report)
    : path_(std::move(devicePath)),
      calls_(std::move(calls)),
      report_(report ? std::move(report) : ToStandardError)
{
}

I2cDevBackend::~I2cDevBackend()
{
    // Members outlive the destructor body, so calls_ can still close the node.
    closeNode();
}

void I2cDevBackend::closeNode()
{
    if (fd_ >= 0) calls_->close(fd_);
    fd_ = -1;
}

bool I2cDevBackend::reachInstrument()
{
    // A node that is already open is reused, but the checks below run again. If one fails the node
    // is closed, and a handle given out earlier stops working too.
    if (fd_ < 0) {
        fd_ = calls_->open(path_.c_str(), O_RDWR | O_CLOEXEC);
        if (fd_ < 0) {
            // errno is copied first because building the message may change it.
            const int error = errno;
            report_("cannot open the I2C bus " + path_ + ": " + std::strerror(error) +
                    " (the node needs the i2c-dev module and read and write permission for this user)");
            return false;
        }
    }
    unsigned long functions = 0;
    if (calls_->ioctl(fd_, I2C_FUNCS, &functions) != 0) {
        const int error = errno;
        report_("cannot ask the I2C bus " + path_ + " what it can do: " + std::strerror(error));
        closeNode();
        return false;
    }
    if ((functions & I2C_FUNC_I2C) == 0) {
        report_("the adapter of " + path_ + " cannot carry plain I2C transfers, which the instrument needs");
        closeNode();
        return false;
    }
    // A one-byte read: a device there acknowledges its address.
    uint8_t probe = 0;
    // A failed probe leaves lastTransferFailure_ alone, so it cannot silence a later transfer
    // report.
    if (int error = transferMessage(&probe, 1, InstrumentAddress7, true)) {
        report_("no device answers at address " + Hex(InstrumentAddress7) + " on " + path_ + ": " +
                std::strerror(error));
        closeNode();
        return false;
    }
    return true;
}

int32_t I2cDevBackend::openDeviceInstance(const char* deviceClass, uint8_t instance)
{
    if (deviceClass == nullptr || std::strcmp(deviceClass, DeviceClass) != 0 || instance != 0) return -1;
    return reachInstrument() ? I2cDevHandle : -1;
}

int32_t I2cDevBackend::closeDeviceInstance(uint32_t handle)
{
    if (!isOpen(handle)) return 0;
    closeNode();
    return 1;
}

bool I2cDevBackend::getSerialId(uint32_t handle, char* serialId)
{
    if (!isOpen(handle) || serialId == nullptr) return false;
    // A bare bus has no serial number; the name of its node tells buses apart.
    const size_t slash = path_.find_last_of('/');
    const std::string name = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    // The caller's buffer must hold SerialIdBytes: "/dev/i2c-1" gives "i2c-1" padded with zeros,
    // and a longer name is cut.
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

int I2cDevBackend::transferMessage(uint8_t* data, uint16_t byteCount, uint16_t address7, bool read)
{
    i2c_msg message{};
    message.addr = address7;
    message.flags = read ? I2C_M_RD : 0;
    message.len = byteCount;
    message.buf = data;
    i2c_rdwr_ioctl_data request{};
    request.msgs = &message;
    request.nmsgs = 1;
    errno = 0;
    // The ioctl returns the number of messages carried, so 1 is success here. Any other result
    // without an errno becomes EIO, because 0 must keep meaning success.
    if (calls_->ioctl(fd_, I2C_RDWR, &request) == 1) return 0;
    return errno != 0 ? errno : EIO;
}

bool I2cDevBackend::transfer(UsbI2cIoTransaction& trans, bool read)
{
    if (trans.byteCount == 0 || trans.byteCount > BlockBytes) return false;
    if (read) std::memset(trans.data, 0, sizeof trans.data);
    const uint16_t address7 = static_cast<uint16_t>(trans.slaveAddress >> 1);
    const int error = transferMessage(trans.data, trans.byteCount, address7, read);
    if (error == 0) {
        lastTransferFailure_.clear();
        return true;
    }
    // A bus that stays down fails every transfer the same way: said once.
    std::string failure = std::string(read ? "read of " : "write of ") + std::to_string(trans.byteCount) +
                          " bytes at " + Hex(address7) + " on " + path_ + " failed: " + std::strerror(error);
    // The text includes direction, size, address and reason, so a failing read, a failing write
    // and the same read again give three lines, while the read repeated alone gives one.
    if (failure != lastTransferFailure_) report_("I2C " + failure);
    lastTransferFailure_ = std::move(failure);
    // A failed read may have left some bytes behind; the caller gets zeros instead.
    if (read) std::memset(trans.data, 0, sizeof trans.data);
    return false;
}

}  // namespace usbi2cio
