/*
 * Builds the two adapter records, both value-initialised first so that anything not set here is
 * zero, and both aimed at the same slave and memory address 0.
 */
#include "link/Transaction.h"

#include <algorithm>

#include "link/Protocol.h"

namespace tv82 {

UsbI2cIoTransaction MakeWriteTransaction(std::span<const uint8_t> frame)
{
    UsbI2cIoTransaction trans{};
    trans.transactionType = 0;
    trans.slaveAddress = protocol::SlaveAddress;
    trans.memoryAddress = 0;
    std::fill(std::begin(trans.data), std::end(trans.data), protocol::WriteAreaFill);
    const size_t count = std::min(frame.size(), protocol::WriteAreaBytes);
    std::copy_n(frame.begin(), count, std::begin(trans.data));
    // byteCount covers the copied frame and not the fill behind it: a 5-byte frame gives 5.
    trans.byteCount = static_cast<uint16_t>(count);
    return trans;
}

UsbI2cIoTransaction MakeReadTransaction()
{
    UsbI2cIoTransaction trans{};
    trans.transactionType = 0;
    trans.slaveAddress = protocol::SlaveAddress;
    trans.memoryAddress = 0;
    trans.byteCount = static_cast<uint16_t>(protocol::ReadBlockBytes);
    return trans;
}

}  // namespace tv82
