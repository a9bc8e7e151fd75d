// The receive ring: 10001 bytes between the 64-byte reads and the frame cutter.
// Empty when the write and read positions are equal, so a write that catches up
// with the read position loses every byte not yet taken.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "link/Protocol.h"

namespace tv82 {

class ReceiveBuffer {
public:
    // Stores one byte; false when it overran the unread bytes (the ring is then empty).
    bool push(uint8_t byte)
    {
        bytes_[writePosition_] = byte;
        writePosition_ = next(writePosition_);
        return writePosition_ != readPosition_;
    }
    // The oldest byte; false when the ring is empty.
    bool pop(uint8_t& byte)
    {
        if (empty()) return false;
        byte = bytes_[readPosition_];
        readPosition_ = next(readPosition_);
        return true;
    }
    // Stores all the bytes when the ring has room for them without overrunning; false,
    // with nothing stored, when it has not.
    bool pushAll(std::span<const uint8_t> bytes);
    // The oldest unread bytes that lie in one piece (up to the wrap), without taking them.
    std::span<const uint8_t> unread() const;
    // Takes the oldest `count` unread bytes (at most unread().size()).
    void drop(size_t count);
    void clear();
    bool empty() const { return writePosition_ == readPosition_; }

private:
    static size_t next(size_t position) { return position + 1 == protocol::ReceiveBufferBytes ? 0 : position + 1; }

    std::array<uint8_t, protocol::ReceiveBufferBytes> bytes_{};
    size_t writePosition_ = 0;
    size_t readPosition_ = 0;
};

}  // namespace tv82
