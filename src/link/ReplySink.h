// Where the link hands every whole reply frame it cuts from the receive ring; the
// program's side turns it into state.
#pragma once

#include <cstdint>

namespace tv82 {

class ReplySink {
public:
    virtual ~ReplySink() = default;

    // frame: the 173-byte dispatch buffer, the frame copied in from index 0.
    virtual void DispatchReply(const uint8_t* frame) = 0;
};

}  // namespace tv82
