#include "link/ReplyAccumulator.h"

#include "link/Protocol.h"

namespace tv82 {

void ReplyAccumulator::dropFront(size_t count)
{
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(count));
}

std::optional<std::vector<uint8_t>> ReplyAccumulator::append(uint8_t byte)
{
    using namespace protocol;
    bytes_.push_back(byte);
    if (bytes_.size() < AccumulatorLookBytes) return std::nullopt;

    size_t leading = 0;
    while (leading < bytes_.size() - 2 && bytes_[leading] != FrameStart) ++leading;
    dropFront(leading);
    if (bytes_.size() < ShortestFrameBytes) return std::nullopt;

    const uint8_t count = bytes_[CountIndex];
    if (count < SmallestCount || count > LargestCount) {
        dropFront(1);
        return std::nullopt;
    }
    const size_t frameBytes = size_t{count} + 2;
    if (bytes_.size() < frameBytes) return std::nullopt;

    if (bytes_[frameBytes - 1] == FrameEnd) {
        std::vector<uint8_t> frame(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(frameBytes));
        dropFront(frameBytes);
        return frame;
    }
    dropFront(count);
    return std::nullopt;
}

}  // namespace tv82
