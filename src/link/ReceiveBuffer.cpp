#include "link/ReceiveBuffer.h"

namespace tv82 {

bool ReceiveBuffer::push(uint8_t byte)
{
    bytes_[writePosition_] = byte;
    writePosition_ = next(writePosition_);
    return writePosition_ != readPosition_;
}

bool ReceiveBuffer::pop(uint8_t& byte)
{
    if (empty()) return false;
    byte = bytes_[readPosition_];
    readPosition_ = next(readPosition_);
    return true;
}

void ReceiveBuffer::clear()
{
    writePosition_ = 0;
    readPosition_ = 0;
}

}  // namespace tv82
