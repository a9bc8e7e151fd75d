/*
 * Copies whole blocks into a byte ring, which a reader empties by calling unread() and then
 * drop(), twice when the data wraps. pushAll keeps one slot free, since equal positions stand for
 * an empty ring.
 */
#include "link/ReceiveBuffer.h"

#include <algorithm>

namespace tv82 {

void ReceiveBuffer::clear()
{
    writePosition_ = 0;
    readPosition_ = 0;
}

bool ReceiveBuffer::pushAll(std::span<const uint8_t> bytes)
{
    constexpr size_t Slots = protocol::ReceiveBufferBytes;
    // Adding Slots first keeps the unsigned subtraction from going below zero after a wrap: write
    // 2 and read 9999 give 4 unread bytes.
    const size_t unreadCount = (writePosition_ + Slots - readPosition_) % Slots;
    // A push that makes the write position meet the read position overruns.
    if (unreadCount + bytes.size() >= Slots) return false;
    const size_t first = std::min(bytes.size(), Slots - writePosition_);
    std::copy_n(bytes.begin(), first, bytes_.begin() + static_cast<std::ptrdiff_t>(writePosition_));
    std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(first), bytes.end(), bytes_.begin());
    writePosition_ = (writePosition_ + bytes.size()) % Slots;
    return true;
}

std::span<const uint8_t> ReceiveBuffer::unread() const
{
    const size_t end = writePosition_ >= readPosition_ ? writePosition_ : protocol::ReceiveBufferBytes;
    return std::span<const uint8_t>(bytes_).subspan(readPosition_, end - readPosition_);
}

void ReceiveBuffer::drop(size_t count)
{
    readPosition_ = (readPosition_ + count) % protocol::ReceiveBufferBytes;
}

}  // namespace tv82
