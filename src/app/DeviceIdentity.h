// The devices that can hang behind the USB-to-I2C adapter, told apart by the identity
// code on their I/O port (the port value with its two lowest bits cleared).
#pragma once

#include <cstdint>
#include <string>

namespace tv82 {

inline constexpr uint32_t IdentityMask = 0xFC;

enum class DeviceModel { Unknown, Alder, Birch, Cedar, Damson, Elder, Fennel, Instrument };

DeviceModel ModelForIdentity(uint32_t identityCode);
// The name shown in the device list; empty for an unknown device.
std::string ModelName(DeviceModel model);

}  // namespace tv82
