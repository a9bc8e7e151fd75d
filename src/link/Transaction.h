// The adapter's I2C transaction record as the program fills it for the instrument:
// a write of one frame (the rest of the data area filled with 0x01) or a read of one
// 64-byte block into a zeroed area.
#pragma once

#include <cstdint>
#include <span>

#include "usbi2cio/usbi2cio.h"

namespace tv82 {

// At most 64 bytes; longer input is the caller's error and is cut to 64.
UsbI2cIoTransaction MakeWriteTransaction(std::span<const uint8_t> frame);
UsbI2cIoTransaction MakeReadTransaction();

}  // namespace tv82
