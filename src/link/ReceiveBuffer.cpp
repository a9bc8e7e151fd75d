#include "link/ReceiveBuffer.h"

namespace tv82 {

void ReceiveBuffer::clear()
{
    writePosition_ = 0;
    readPosition_ = 0;
}

}  // namespace tv82
