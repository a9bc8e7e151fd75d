// An adapter double for start-up tests: a table of devices by instance, each with its
// handle, port value, serial ID and failures, and a record of every call and frame.
// Reads answer from a queue of 64-byte blocks (empty blocks once it runs dry), which
// written commands can fill with their replies.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "ports/Adapter.h"

namespace tv82::test {

struct TestDevice {
    int32_t handle = 0;
    uint32_t portValue = 0;
    std::string serial;  // up to 9 characters
    bool serialFails = false;
    bool configFails = false;       // the enumeration mask 0xFFFFF
    bool instrumentConfigFails = false;  // the instrument mask 0xF00FC
    bool portReadFails = false;
};

class TestAdapter final : public Adapter {
public:
    // Places a device at an instance; the handle defaults to 100 + instance.
    TestDevice& add(uint8_t instance, uint32_t portValue, const std::string& serial);
    void unplugAll() { devices_.clear(); }

    int32_t OpenDeviceInstance(const char* deviceClass, uint8_t instance) override;
    int32_t CloseDeviceInstance(uint32_t handle) override;
    bool GetSerialId(uint32_t handle, char* serialId9) override;
    bool ConfigIoPorts(uint32_t handle, uint32_t portMask) override;
    bool ReadIoPorts(uint32_t handle, uint32_t* portValue) override;
    int32_t WriteI2c(uint32_t handle, UsbI2cIoTransaction* trans) override;
    int32_t ReadI2c(uint32_t handle, UsbI2cIoTransaction* trans) override;

    // The frames written, in the program's text form ("01,03,20,00,04"), with their handle.
    struct Write {
        uint32_t handle;
        std::string frame;
    };
    std::vector<Write> writes;
    std::vector<std::string> frames() const;
    std::vector<uint32_t> closed;
    std::vector<std::string> openedClasses;
    bool readsFail = false;
    std::deque<std::array<uint8_t, 64>> blocks;
    void queueFrame(const std::vector<uint8_t>& frame);
    // Each time the frame `command` is written, `reply` is queued for a later read.
    std::map<std::string, std::vector<uint8_t>> replies;

private:
    TestDevice* find(uint32_t handle);
    std::map<uint8_t, TestDevice> devices_;
};

}  // namespace tv82::test
