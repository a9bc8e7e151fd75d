/*
 * Plays the adapter port from a table of devices in memory, so start-up code can be led through
 * chosen failures. Calls find their device by the handle passed in; whether that handle was ever
 * opened or has been closed is not checked. Writes are logged as hex text, and a text found in the
 * reply table puts its frame on a block queue, shared by all devices, that reads empty in order.
 */
#include "support/TestAdapter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tv82::test {

TestDevice& TestAdapter::add(uint8_t instance, uint32_t portValue, const std::string& serial)
{
    // Adding an instance again reuses its entry, so failure flags set earlier stay. Map nodes do
    // not move, so the reference holds while other devices are added, until unplugAll.
    TestDevice& device = devices_[instance];
    device.handle = 100 + instance;
    device.portValue = portValue;
    device.serial = serial;
    return device;
}

TestDevice* TestAdapter::find(uint32_t handle)
{
    for (auto& [instance, device] : devices_)
        if (static_cast<uint32_t>(device.handle) == handle) return &device;
    return nullptr;
}

int32_t TestAdapter::OpenDeviceInstance(const char* deviceClass, uint8_t instance)
{
    openedClasses.emplace_back(deviceClass);
    auto it = devices_.find(instance);
    return it == devices_.end() ? -1 : it->second.handle;
}

int32_t TestAdapter::CloseDeviceInstance(uint32_t handle)
{
    closed.push_back(handle);
    return 0;
}

bool TestAdapter::GetSerialId(uint32_t handle, char* serialId9)
{
    TestDevice* device = find(handle);
    if (device == nullptr || device->serialFails) return false;
    std::memset(serialId9, 0, 9);
    // A 9-character serial fills the buffer and leaves no terminating zero; shorter ones are
    // padded by the memset.
    std::memcpy(serialId9, device->serial.data(), std::min<size_t>(device->serial.size(), 9));
    return true;
}

bool TestAdapter::ConfigIoPorts(uint32_t handle, uint32_t portMask)
{
    TestDevice* device = find(handle);
    if (device == nullptr) return false;
    // Just the exact mask 0xF00FC goes by instrumentConfigFails; every other mask goes by
    // configFails.
    return portMask == 0xF00FC ? !device->instrumentConfigFails : !device->configFails;
}

bool TestAdapter::ReadIoPorts(uint32_t handle, uint32_t* portValue)
{
    TestDevice* device = find(handle);
    if (device == nullptr || device->portReadFails) return false;
    *portValue = device->portValue;
    return true;
}

int32_t TestAdapter::WriteI2c(uint32_t handle, UsbI2cIoTransaction* trans)
{
    std::string text;
    for (uint16_t i = 0; i < trans->byteCount; ++i) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", trans->data[i]);
        if (i != 0) text += ",";
        text += pair;
    }
    writes.push_back({handle, text});
    // The key must match the whole text. Logging and queueing come before the handle check, so a
    // write to an unknown handle returns 0 but still leaves both behind.
    if (auto reply = replies.find(text); reply != replies.end()) queueFrame(reply->second);
    return find(handle) == nullptr ? 0 : trans->byteCount;
}

int32_t TestAdapter::ReadI2c(uint32_t handle, UsbI2cIoTransaction* trans)
{
    if (readsFail || find(handle) == nullptr) return 0;
    std::array<uint8_t, 64> block{};
    if (!blocks.empty()) {
        block = blocks.front();
        blocks.pop_front();
    }
    // The full 64 bytes are copied whatever byteCount says, so the caller's data must hold that
    // many.
    std::memcpy(trans->data, block.data(), block.size());
    return 64;
}

void TestAdapter::queueFrame(const std::vector<uint8_t>& frame)
{
    std::array<uint8_t, 64> block{};
    std::copy_n(frame.begin(), std::min<size_t>(frame.size(), block.size()), block.begin());
    blocks.push_back(block);
}

std::vector<std::string> TestAdapter::frames() const
{
    std::vector<std::string> result;
    for (const auto& write : writes) result.push_back(write.frame);
    return result;
}

}  // namespace tv82::test
