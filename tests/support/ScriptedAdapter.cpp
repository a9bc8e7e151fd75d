/*
 * The test's script lives in the public containers, and these methods only look things up in them.
 * A write is logged and looked up by its text, and a matching reply joins the back of the block
 * queue that reads empty from the front. Blocks queued by hand before that write are therefore
 * read first.
 */
#include "support/ScriptedAdapter.h"

#include <algorithm>
#include <cstring>

#include "link/CommandText.h"

namespace tv82::test {

Block MakeBlock(const std::vector<uint8_t>& bytes)
{
    Block block{};
    // Stops at 64 bytes, so a list of 70 loses its last 6 instead of running past the block.
    std::copy_n(bytes.begin(), std::min(bytes.size(), block.size()), block.begin());
    return block;
}

int32_t ScriptedAdapter::OpenDeviceInstance(const char*, uint8_t instance)
{
    auto found = devices.find(instance);
    return found == devices.end() ? -1 : found->second;
}

int32_t ScriptedAdapter::CloseDeviceInstance(uint32_t)
{
    return 1;
}

bool ScriptedAdapter::GetSerialId(uint32_t handle, char* serialId9)
{
    auto found = serialIds.find(handle);
    if (found == serialIds.end()) return false;
    // The caller's buffer must hold 9 bytes. Clearing it first leaves an 8-character id with a
    // closing zero.
    std::memset(serialId9, 0, 9);
    std::memcpy(serialId9, found->second.data(), std::min<size_t>(found->second.size(), 9));
    return true;
}

bool ScriptedAdapter::ConfigIoPorts(uint32_t handle, uint32_t)
{
    return portValues.count(handle) != 0;
}

bool ScriptedAdapter::ReadIoPorts(uint32_t handle, uint32_t* portValue)
{
    auto found = portValues.find(handle);
    if (found == portValues.end()) return false;
    *portValue = found->second;
    return true;
}

int32_t ScriptedAdapter::WriteI2c(uint32_t handle, UsbI2cIoTransaction* trans)
{
    RecordedWrite write;
    write.handle = handle;
    write.slaveAddress = trans->slaveAddress;
    write.byteCount = trans->byteCount;
    // Copies all 64 bytes whatever byteCount says, so a test can also look at what lies behind the
    // command.
    std::memcpy(write.data.data(), trans->data, write.data.size());
    write.bytes.assign(write.data.begin(), write.data.begin() + std::min<size_t>(trans->byteCount, 64));
    write.text = BytesToCommandString(write.bytes);
    writes.push_back(write);

    auto reply = responses.find(write.text);
    // Each reply is used once: two respond calls for one text answer its first two writes, and a
    // third write queues nothing. This happens even when writeResult makes the write report a
    // failure.
    if (reply != responses.end() && !reply->second.empty()) {
        blocks.push_back(reply->second.front());
        reply->second.pop_front();
    }
    return writeResult.value_or(static_cast<int32_t>(trans->byteCount));
}

int32_t ScriptedAdapter::ReadI2c(uint32_t, UsbI2cIoTransaction* trans)
{
    ++reads;
    lastReadSlaveAddress = trans->slaveAddress;
    lastReadByteCount = trans->byteCount;
    Block block{};
    if (!blocks.empty()) {
        block = blocks.front();
        blocks.pop_front();
    }
    std::memcpy(trans->data, block.data(), block.size());
    return readResult.value_or(64);
}

std::vector<std::string> ScriptedAdapter::writtenTexts() const
{
    std::vector<std::string> texts;
    for (const auto& write : writes) texts.push_back(write.text);
    return texts;
}

}  // namespace tv82::test
