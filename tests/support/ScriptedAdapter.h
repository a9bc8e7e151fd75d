// An adapter that plays a script: it records every I2C write (bytes and their
// CommandString text), hands out queued 64-byte blocks to reads (zero blocks once the
// queue is empty), can answer a given command with a block, and can be told to fail
// writes or reads with a given count.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ports/Adapter.h"

namespace tv82::test {

using Block = std::array<uint8_t, 64>;

// A block holding these bytes from index 0, zeros after.
Block MakeBlock(const std::vector<uint8_t>& bytes);

struct RecordedWrite {
    uint32_t handle = 0;
    uint8_t slaveAddress = 0;
    uint16_t byteCount = 0;
    std::array<uint8_t, 64> data{};  // the whole data area as written
    std::vector<uint8_t> bytes;      // the first byteCount bytes
    std::string text;                // bytes as a CommandString
};

class ScriptedAdapter final : public Adapter {
public:
    int32_t OpenDeviceInstance(const char* deviceClass, uint8_t instance) override;
    int32_t CloseDeviceInstance(uint32_t handle) override;
    bool GetSerialId(uint32_t handle, char* serialId9) override;
    bool ConfigIoPorts(uint32_t handle, uint32_t portMask) override;
    bool ReadIoPorts(uint32_t handle, uint32_t* portValue) override;
    int32_t WriteI2c(uint32_t handle, UsbI2cIoTransaction* trans) override;
    int32_t ReadI2c(uint32_t handle, UsbI2cIoTransaction* trans) override;

    // Queues a block for a later read; when the command `text` is written, queues `reply`.
    void queue(const Block& block) { blocks.push_back(block); }
    void respond(const std::string& text, const Block& reply) { responses[text].push_back(reply); }
    std::vector<std::string> writtenTexts() const;

    std::deque<Block> blocks;
    std::map<std::string, std::deque<Block>> responses;
    std::optional<int32_t> writeResult;  // returned by writes instead of the byte count
    std::optional<int32_t> readResult;   // returned by reads instead of 64
    std::vector<RecordedWrite> writes;
    int reads = 0;
    uint8_t lastReadSlaveAddress = 0;
    uint16_t lastReadByteCount = 0;

    // Devices: instance -> handle; every other instance has no device.
    std::map<uint8_t, int32_t> devices;
    std::map<uint32_t, std::string> serialIds;
    std::map<uint32_t, uint32_t> portValues;
};

}  // namespace tv82::test
